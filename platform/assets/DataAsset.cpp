/*
 * Turns a bundle's text asset into a JSON object: LoadDataAsset fetches the text and hands it to
 * ParseDataAsset, and each failure is logged and answered with null.
 */
#include "platform/assets/DataAsset.h"

#include <string>

#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

namespace assets {

json::NodePtr ParseDataAsset(std::string_view strText, std::string_view strWhere) {
  const json::stParseResult result = json::Parse(strText);
  if (!result.Ok()) {
    engine::Log("Data asset " + std::string(strWhere) + " unreadable: " + result.m_strError);
    return nullptr;
  }
  // An array or a bare number parses fine but has no named fields, so it is refused here as well.
  if (!result.m_Node->IsObject()) {
    engine::Log("Data asset " + std::string(strWhere) + " is not an object");
    return nullptr;
  }
  return result.m_Node;
}

json::NodePtr LoadDataAsset(AssetBundle& bundle, std::string_view strAsset) {
  const std::shared_ptr<TextAsset> pText = bundle.LoadText(strAsset);
  const std::string strWhere = std::string(strAsset) + " of bundle " + bundle.Name();
  if (!pText) {
    engine::Log("Data asset " + strWhere + " missing");
    return nullptr;
  }
  return ParseDataAsset(pText->m_strText, strWhere);
}

}  // namespace assets
