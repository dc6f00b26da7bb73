#pragma once
// Placeholders for full-screen post effects: a manager and the effect components it would drive.
// None of them does anything yet.

#include "core/ManagerBase.h"
#include "platform/engine/Component.h"

class PostEffectManager : public BaseManager<PostEffectManager> {};

class BasePostEffect : public engine::Component {};

class BlurPostEffect : public BasePostEffect {};
