/*
 * Connects the top bar to the shop screens, the battle camera and the request layer through one
 * registered object. Bars leave a callback under their owner pointer; the object itself subscribes
 * once to the network manager's packet event and fans each answer out to the stored callbacks.
 * Starting the campaign stage goes the other way: the request is sent here, and its answer selects
 * the stage before the caller is told.
 */
#include "app/game/GameScreenLinks.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/CameraController.h"
#include "platform/render/Camera.h"
#include "screens/UI_TopBar.h"
#include "screens/shop/UI_Shop_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

class GameTopBarLinks final : public ITopBarLinks {
 public:
  ~GameTopBarLinks() override {
    // The manager may be gone or replaced by now, so the stored pointer is compared with the live
    // instance before it is dereferenced.
    if (m_pListening && ClientNetworkManager::HasInstance() && ClientNetworkManager::Instance() == m_pListening)
      m_pListening->PACKET_COMPLETE_CB.Remove(OnPacketComplete::Bind(this, &GameTopBarLinks::_OnPacketComplete));
  }

  void SetNormalShopTab(engine::GameObject& screen, int32_t nTab) override {
    // A screen without this component is silently left alone.
    if (auto* pShop = screen.GetComponent<UI_ShopNormal_Main>())
      pShop->SELECT_TAB_TYPE(static_cast<eShopTabType>(nTab));
  }
  void SetMaterialShopTab(engine::GameObject& screen, int32_t nTab) override {
    if (auto* pShop = screen.GetComponent<UI_ShopMaterial_Main>())
      pShop->SELECT_TAB_TYPE(static_cast<eShopTabType>(nTab));
  }

  void SetBattleCameraEnabled(bool bEnable) override {
    CameraController* pBattle = CameraController::Instance();
    if (render::Camera* pCamera = pBattle ? pBattle->MAIN_CAMERA() : nullptr) pCamera->SetEnabled(bEnable);
  }

  void AddPacketCompleteListener(const void* pOwner, std::function<void()> fnListener) override {
    // One listener per owner: a second call with the same pOwner replaces the first callback.
    m_dicListener[pOwner] = std::move(fnListener);
    // The request layer is made after the screens' wiring: its event is joined once it is there.
    if (ClientNetworkManager::HasInstance() && ClientNetworkManager::Instance() != m_pListening) {
      // Remembering the instance keeps later calls from subscribing twice, which would run every
      // listener twice per answer.
      m_pListening = ClientNetworkManager::Instance();
      m_pListening->PACKET_COMPLETE_CB.Add(OnPacketComplete::Bind(this, &GameTopBarLinks::_OnPacketComplete));
    }
  }
  // Only the map entry goes; the subscription to the packet event stays, and with an empty map an
  // answer calls nothing.
  void RemovePacketCompleteListener(const void* pOwner) override { m_dicListener.erase(pOwner); }

  // The answer's result is not examined: the stage state opens on the campaign stage either way.
  bool SendCampaignStageStart(std::function<void(std::any selectedStage)> fnDone) override {
    const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
    // False means nothing was sent and fnDone will not be called.
    if (!pStage) return false;
    ClientNetworkManager::Instance()->SendStageStart(
        pStage->EPISODE_ID(), pStage->ACT_ID(),
        [pStage, fnDone = std::move(fnDone)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
          // The selection comes before fnDone, so the callback already finds the stage selected in
          // GameManager. The std::any holds a const StageTemplateData*, and an any_cast must name
          // exactly that type.
          GameManager::Instance()->SELECT_STAGE(pStage);
          if (fnDone) fnDone(std::any(pStage));
        });
    return true;
  }

 private:
  void _OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) {
    // A listener may add or remove listeners: the ones there when the answer came are called.
    std::vector<std::function<void()>> listCall;
    listCall.reserve(m_dicListener.size());
    for (const auto& [pOwner, fn] : m_dicListener) listCall.push_back(fn);
    for (const std::function<void()>& fn : listCall) {
      // An empty std::function would throw when called, so an owner registered with one is
      // skipped.
      if (fn) fn();
    }
  }

  std::map<const void*, std::function<void()>> m_dicListener;
  ClientNetworkManager* m_pListening = nullptr;
};

}  // namespace

void RegisterGameScreenLinks() { TopBarLinks::Register(std::make_unique<GameTopBarLinks>()); }
