#pragma once
// Badges: the small markers on buttons that say something is waiting there. Each badge component
// decides in its own routine whether its marker shows; one manager polls every enabled badge in
// turn, one routine at a time, and rests 1.5 s of real time after each full pass.

#include <vector>

#include "core/CacheObject.h"
#include "core/ManagerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class UI_RedPoint_Base : public CacheObject {
 public:
  // Shows or hides the marker; nothing when the template gave none.
  void SetRedpointEnable(bool bEnable);
  // The decision; features override it with a routine that reads the player's records and ends
  // with SetRedpointEnable. The base leaves the marker as it is.
  virtual engine::Routine CheckRedPoint();

  engine::Handle<engine::GameObject> m_RedPointObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The stage screen's arrow keeps the marker state its template gives it.
class UI_RedPoint_Stage_Arrow : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

// The wraith area's badge. The area is closed, so there is nothing for it to decide: it is not a
// polled badge, and it leaves whatever marker its template shows.
class UI_RedPoint_Wraith : public CacheObject {};

class RedPointManager : public BaseManager<RedPointManager> {
 public:
  static constexpr float kPassSeconds = 1.5f;

  void InitData() override;
  // Ignored for a missing badge or one already polled; otherwise the badge is checked at once and
  // joins the polling after that first check.
  void AddRedPointHandler(UI_RedPoint_Base* pRedPoint);
  // Drops the first entry of the badge.
  void RemoveRedPointHandler(UI_RedPoint_Base* pRedPoint);

  const std::vector<engine::Handle<UI_RedPoint_Base>>& LIST_RED_POINT_HANDLER() const { return m_listRedPointHandler; }

 private:
  engine::Routine _FirstCheck(engine::Handle<UI_RedPoint_Base> hRedPoint);
  engine::Routine _UpdateRedPoint();

  // Entries keep their place after their badge is destroyed, until the walk reaches them.
  std::vector<engine::Handle<UI_RedPoint_Base>> m_listRedPointHandler;
};
