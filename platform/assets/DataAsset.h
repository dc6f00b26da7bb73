#pragma once
// Serialized data assets: a text asset of a bundle whose text is one JSON object of named fields.
// The game's own classes read their fields from the object.

#include <string_view>

#include "platform/json/Json.h"

namespace assets {

class AssetBundle;

// The asset's object. Null, with a device-log line naming the bundle and asset, when the bundle
// has no such asset or its text is not a JSON object.
json::NodePtr LoadDataAsset(AssetBundle& bundle, std::string_view strAsset);
// The same for text already read; strWhere names it in the log line.
json::NodePtr ParseDataAsset(std::string_view strText, std::string_view strWhere);

}  // namespace assets
