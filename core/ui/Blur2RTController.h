#pragma once
// Popup backdrops: each priority layer's controller switches its camera's blur and brightness
// effects on while at least one backdrop of that layer is shown, and off when none is.

#include <map>
#include <memory>

#include "core/CacheObject.h"
#include "core/ui/Blur2RT.h"
#include "core/ui/eUIType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/render/Render.h"
#include "platform/ui/Graphic.h"

class Blur2RTController : public CacheObject {
 public:
  // Set in the template, both on the layer's camera.
  engine::Handle<Blur2RT> m_BlurHandler;
  engine::Handle<BrightnessEffect> m_BrightnessHandler;

  // The live controller registered for the layer, or null.
  static Blur2RTController* GetInstance(eUIType type);

  std::shared_ptr<render::RenderTexture> GetRenderTexture() const;
  void IncreaseEnableReference();
  // Never below 0.
  void DecreaseEnableReference();
  // Low mode keeps the blur off; a shown backdrop then only dims the view.
  void SetMode(bool bLow);

  int REFERENCE() const { return m_nReference; }
  bool LOW() const { return m_bLow; }

 protected:
  void Awake() override;

 private:
  void ApplyState();

  int m_nReference = 0;
  bool m_bLow = false;
  static std::map<eUIType, engine::Handle<Blur2RTController>> s_dicController;
  static const engine::ResetHook s_resetHook;
};

// On a popup's backdrop image: while shown, it shows its layer's blurred picture and keeps the
// layer's effects on.
class Blur2RTRequester : public CacheObject {
 public:
  // Looked up on the same object when empty.
  engine::Handle<ui::Image> m_Image;
  eUIType m_BlurPriority = eUIType::Pf_Ui_Priority_1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The controller this requester counted itself in, so hiding gives back only what showing took.
  engine::Handle<Blur2RTController> m_RaisedController;
};
