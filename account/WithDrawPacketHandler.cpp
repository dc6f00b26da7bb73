#include "account/WithDrawPacketHandler.h"

#include "server/VirtualServerHandlerTable.h"

namespace {

// _WithDraw: whatever the request carried, the community packet's body is an empty object. The
// dispatcher's community completion is _WithDrawBackEnd: it hands the community answer to the
// client as it came, without looking at its result, and changes no local record.
struct stWithDraw {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    (void)request;
    body = json::Node::MakeObject();
    return ePacketResult::SUCCESS;
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetWithDrawPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::WITH_DRAW, MakeCommunityPacketHandler<stWithDraw>()},
  };
  return s_listEntry;
}

void RegisterWithDrawPacketHandlers() { PacketHandlerRegistry::AddList(GetWithDrawPacketHandlers()); }
