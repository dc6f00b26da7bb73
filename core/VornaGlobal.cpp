/*
 * Reads typed values from JSON nodes and string-keyed dictionaries, builds JSON, makes ids and
 * random draws, and passes routines and update actions to one host object. Dictionary reads go
 * through Find to the AnyValue getters, where ToLong decides whether a number can be had and a
 * refusal is logged. The host is made on demand: routine and action calls ask for its script, and
 * the script getter asks for the object. A world reset empties the cached handles but leaves the
 * random generator running.
 */
#include "core/VornaGlobal.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/DummyScript.h"
#include "core/ManagerBase.h"
#include "platform/Services.h"
#include "platform/device/Crypto.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"

namespace {

engine::Handle<engine::GameObject> s_DummyGameObject;
engine::Handle<engine::Transform> s_DummyTransform;
engine::Handle<DummyScript> s_DummyScript;

// All three handles go together, so the transform and script getters cannot keep returning parts
// of the old host while the object getter makes a new one.
const engine::ResetHook s_resetGlobal{[] {
  s_DummyGameObject.Reset();
  s_DummyTransform.Reset();
  s_DummyScript.Reset();
  VornaGlobal::TEST_MODE = false;
  VornaGlobal::isMaintenance = false;
}};

void LogConversion(std::string_view strWhat) {
  engine::Log(std::string("Value not convertible to ") + std::string(strWhat) + "; default used");
}

// A float's invariant text keeps the float's own precision (7 significant digits).
std::string FloatText(float fValue) {
  char arrBuffer[32];
  // Widening 0.1f directly gives 0.10000000149011612. Printing 7 digits gives "0.1", and reading
  // that back gives the double nearest to 0.1, so the formatter sees no noise digits.
  std::snprintf(arrBuffer, sizeof(arrBuffer), "%.7G", static_cast<double>(fValue));
  double dRounded = 0;
  if (!text::TryParseDouble(arrBuffer, dRounded)) return text::FormatGeneral(fValue);
  return text::FormatGeneral(dRounded);
}

bool RoundToLong(double dValue, int64_t& lOut) {
  const double dRounded = std::nearbyint(dValue);  // the default rounding mode: halves to even
  // The upper limit is 2^63, one above the largest int64_t, so it is excluded, while -2^63 is let
  // in. The negated test also refuses NaN, which fails both comparisons. Casting such values would
  // be undefined.
  if (!(dRounded >= -9.2233720368547758e18 && dRounded < 9.2233720368547758e18)) return false;
  lOut = static_cast<int64_t>(dRounded);
  return true;
}

// False means the value has no 64-bit reading: text that does not parse, or a float or double that
// is NaN or out of range.
bool ToLong(const AnyValue& dataValue, int64_t& lOut) {
  lOut = 0;
  if (const auto* p = std::get_if<std::string>(&dataValue)) return text::TryParseLong(*p, lOut);
  if (const auto* p = std::get_if<int64_t>(&dataValue)) return lOut = *p, true;
  if (const auto* p = std::get_if<int32_t>(&dataValue)) return lOut = *p, true;
  if (const auto* p = std::get_if<float>(&dataValue)) return RoundToLong(*p, lOut);
  if (const auto* p = std::get_if<double>(&dataValue)) return RoundToLong(*p, lOut);
  return true;  // anything else reads as 0 without complaint
}

// The result points into the dictionary, so it is good only while that entry stays there. The
// keyed getters answer null with the default and log nothing.
const AnyValue* Find(const AnyDictionary* pDicObject, std::string_view strKey) {
  if (!pDicObject) return nullptr;
  auto it = pDicObject->find(strKey);
  return it == pDicObject->end() ? nullptr : &it->second;
}

}  // namespace

// ---- JSON getters ----
// A value is read on the spot, so these take no hold on the member: a table loader reads every
// field of every row through them, and a hold is two atomic steps once threads exist.

int32_t VornaGlobal::GetInteger(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsInt() : 0;
}

int64_t VornaGlobal::GetLong(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsLong() : 0;
}

float VornaGlobal::GetFloat(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsFloat() : 0.f;
}

double VornaGlobal::GetDouble(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsDouble() : 0.0;
}

bool VornaGlobal::GetBool(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsBool() : false;
}

std::string VornaGlobal::GetString(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::Node* pMember = nodeData ? nodeData->Find(strKey) : nullptr;
  return pMember ? pMember->AsString() : std::string();
}

json::NodePtr VornaGlobal::GetObject(const json::NodePtr& nodeData, std::string_view strKey, json::eKind kind) {
  // The member is handed on to the caller, so this takes a hold where the getters above only
  // borrow.
  const json::NodePtr member = nodeData ? nodeData->Get(strKey) : nullptr;
  return member && member->Kind() == kind ? member : nullptr;
}

// ---- Dictionary getters ----

std::string VornaGlobal::GetString(const AnyValue& dataValue) {
  if (const auto* p = std::get_if<std::string>(&dataValue)) return *p;
  if (const auto* p = std::get_if<int64_t>(&dataValue)) return std::to_string(*p);
  if (const auto* p = std::get_if<int32_t>(&dataValue)) return std::to_string(*p);
  if (const auto* p = std::get_if<float>(&dataValue)) return FloatText(*p);
  if (const auto* p = std::get_if<double>(&dataValue)) return text::FormatGeneral(*p);
  return {};
}

int64_t VornaGlobal::GetLong(const AnyValue& dataValue) {
  int64_t lValue = 0;
  if (!ToLong(dataValue, lValue)) {
    LogConversion("a 64-bit integer");
    return 0;
  }
  return lValue;
}

int32_t VornaGlobal::GetInteger(const AnyValue& dataValue) {
  int64_t lValue = 0;
  // The range test must precede the cast, which would wrap: 3000000000 passes ToLong, but here it
  // is logged and gives 0 instead of -1294967296.
  if (!ToLong(dataValue, lValue) || lValue < std::numeric_limits<int32_t>::min() ||
      lValue > std::numeric_limits<int32_t>::max()) {
    LogConversion("a 32-bit integer");
    return 0;
  }
  return static_cast<int32_t>(lValue);
}

std::string VornaGlobal::GetString(const AnyDictionary* pDicObject, std::string_view strKey) {
  const AnyValue* pValue = Find(pDicObject, strKey);
  return pValue ? GetString(*pValue) : std::string();
}

int64_t VornaGlobal::GetLong(const AnyDictionary* pDicObject, std::string_view strKey) {
  const AnyValue* pValue = Find(pDicObject, strKey);
  return pValue ? GetLong(*pValue) : 0;
}

int32_t VornaGlobal::GetInteger(const AnyDictionary* pDicObject, std::string_view strKey) {
  const AnyValue* pValue = Find(pDicObject, strKey);
  return pValue ? GetInteger(*pValue) : 0;
}

// ---- Builders ----

json::NodePtr VornaGlobal::ConvertJSONDic(const std::map<std::string, float>& dic) {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [strKey, fValue] : dic) node->Set(strKey, json::Node::MakeDouble(fValue));
  return node;
}

json::NodePtr VornaGlobal::ConvertJSONDic(const std::map<int32_t, int32_t>& dic) {
  json::NodePtr node = json::Node::MakeObject();
  // JSON member names are text, so keys are written in decimal. Distinct integers give distinct
  // texts, so no entry replaces another.
  for (const auto& [nKey, nValue] : dic) node->Set(std::to_string(nKey), json::Node::MakeInt(nValue));
  return node;
}

json::NodePtr VornaGlobal::ConvertJSONDic(const std::map<int64_t, int64_t>& dic) {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [lKey, lValue] : dic) node->Set(std::to_string(lKey), json::Node::MakeInt(lValue));
  return node;
}

json::NodePtr VornaGlobal::ConvertJSONArray(const std::vector<int32_t>& listData) {
  json::NodePtr node = json::Node::MakeArray();
  for (int32_t nValue : listData) node->Add(json::Node::MakeInt(nValue));
  return node;
}

json::NodePtr VornaGlobal::ConvertJSONArray(const std::vector<int64_t>& listData) {
  json::NodePtr node = json::Node::MakeArray();
  for (int64_t lValue : listData) node->Add(json::Node::MakeInt(lValue));
  return node;
}

json::NodePtr VornaGlobal::ConvertJSONArray(const std::vector<std::string>& listData) {
  json::NodePtr node = json::Node::MakeArray();
  for (const std::string& strValue : listData) node->Add(json::Node::MakeString(strValue));
  return node;
}

// Flattens one level: scalars keep their kind, while nested objects and arrays become their JSON
// text. A null node or one that is not an object gives an empty dictionary.
AnyDictionary VornaGlobal::JSONObjectToDictionary(const json::NodePtr& dicObject) {
  AnyDictionary dic;
  if (!dicObject || !dicObject->IsObject()) return dic;
  for (const auto& [strKey, member] : dicObject->Members()) {
    if (!member) continue;
    switch (member->Kind()) {
      case json::eKind::Int:
        dic[strKey] = member->AsLong();
        break;
      case json::eKind::Double:
        dic[strKey] = member->AsDouble();
        break;
      case json::eKind::Bool:
        dic[strKey] = member->AsBool();
        break;
      case json::eKind::String:
        dic[strKey] = member->AsString();
        break;
      case json::eKind::Object:
      case json::eKind::Array:
        dic[strKey] = member->ToString();
        break;
      case json::eKind::Null:
        // A null member leaves no key behind, so a later keyed read gives the default silently, as
        // for a missing member.
        break;
    }
  }
  return dic;
}

// ---- Reward item ----

bool VornaGlobal::ParseRewardItemDictionary(const json::NodePtr& nodeData, stGameRewardItem& rewardItem) {
  // Cleared before the null check, so a reused item never keeps old values, even when the result
  // is false.
  rewardItem = stGameRewardItem{};
  if (!nodeData) return false;
  rewardItem.TYPE = static_cast<eInstanceDataType>(GetInteger(nodeData, "TYPE"));
  rewardItem.ITEM_TKEY = GetString(nodeData, "TKEY");
  double dCount = 0;
  // COUNT is read as text and then parsed; unreadable text gives 0. The result is still true,
  // which says only that there was a node.
  rewardItem.ITEM_COUNT = text::TryParseDouble(GetString(nodeData, "COUNT"), dCount) ? dCount : 0;
  return true;
}

// ---- Ids and random draws ----

int64_t VornaGlobal::GenerateID() {
  // The first half of a version-4 GUID read little-endian: the version nibble is the top one.
  const uint64_t uDraw = Random()();
  // The mask clears the top four bits and the OR sets bit 62: a draw of 0xF123456789ABCDEF becomes
  // 0x4123456789ABCDEF. Ids are therefore positive and never 0, with 60 random bits, and are not
  // checked against earlier ones.
  return static_cast<int64_t>((uDraw & 0x0FFFFFFFFFFFFFFFull) | 0x4000000000000000ull);
}

// Made on the first call, so even a static initialiser may draw from it. Callers share one engine,
// so an extra draw anywhere shifts all later values of a seeded run.
std::mt19937_64& VornaGlobal::Random() {
  static std::mt19937_64 s_Random = [] {
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seeds);
  }();
  return s_Random;
}

// nMax is left out: IntRandom(0, 3) gives 0, 1 or 2, which keeps Shuffle inside its list. An empty
// or reversed range gives nMin without a draw.
int32_t VornaGlobal::IntRandom(int32_t nMin, int32_t nMax) {
  if (nMin >= nMax) return nMin;
  return std::uniform_int_distribution<int32_t>(nMin, nMax - 1)(Random());
}

float VornaGlobal::FloatRandom(float fMin, float fMax) {
  if (fMin >= fMax) return fMin;
  const double dUnit = std::uniform_real_distribution<double>(0.0, 1.0)(Random());
  // The span is taken in double, since the difference of two large floats of opposite sign can
  // exceed the float range.
  return static_cast<float>(fMin + (static_cast<double>(fMax) - fMin) * dUnit);
}

double VornaGlobal::DoubleRandom(double dMin, double dMax) {
  if (dMin >= dMax) return dMin;
  const double dUnit = std::uniform_real_distribution<double>(0.0, 1.0)(Random());
  const double dValue = dMin + (dMax - dMin) * dUnit;
  // Rounding must not hand back the excluded upper bound.
  return dValue < dMax ? dValue : std::nextafter(dMax, dMin);
}

// ---- Hashes and checks ----

std::string VornaGlobal::CalculateByteMD5(const std::vector<uint8_t>& arrData) {
  return device::Md5Hex(arrData.data(), arrData.size());
}

std::string VornaGlobal::CalculateStringMD5(std::string_view strData) { return device::Md5Hex(strData); }

bool VornaGlobal::CheckDouble(double checkValue) { return std::isfinite(checkValue); }

std::string VornaGlobal::GetLocalIPAddress() { return platform::Services::Device().LocalIPv4Address(); }

// ---- Host object ----

engine::GameObject* VornaGlobal::GetDummyGameObject() {
  if (engine::GameObject* pObject = s_DummyGameObject.Get()) return pObject;
  engine::GameObject* pObject = engine::GameObject::Create("DUMMY_GAMEOBJECT");
  // Without this a scene load would destroy the host along with the routines and actions its
  // script runs.
  engine::DontDestroyOnLoad(pObject);
  s_DummyGameObject = pObject;
  return pObject;
}

engine::Transform* VornaGlobal::GetDummyTransform() {
  if (engine::Transform* pTransform = s_DummyTransform.Get()) return pTransform;
  engine::Transform* pTransform = GetDummyGameObject()->GetTransform();
  s_DummyTransform = pTransform;
  return pTransform;
}

DummyScript* VornaGlobal::GetDummyScript() {
  if (DummyScript* pScript = s_DummyScript.Get()) return pScript;
  engine::GameObject* pObject = GetDummyGameObject();
  // The object may already carry the script while the handle is empty. Adding without looking
  // would split the registered actions between two components.
  DummyScript* pScript = pObject->GetComponent<DummyScript>();
  if (!pScript) pScript = pObject->AddComponent<DummyScript>();
  s_DummyScript = pScript;
  return pScript;
}

engine::RoutineHandle VornaGlobal::StartRoutine(engine::Routine routine) {
  // Turned away before the script getter runs, so an invalid routine does not create the host.
  if (!routine.Valid()) return {};
  return GetDummyScript()->StartRoutine(std::move(routine));
}

void VornaGlobal::StopRoutine(engine::RoutineHandle routine) {
  if (!routine) return;
  GetDummyScript()->StopRoutine(routine);
}

void VornaGlobal::AddUpdateAction(const engine::Action& updateAction) {
  if (updateAction) GetDummyScript()->AddUpdateAction(updateAction);
}
void VornaGlobal::RemoveUpdateAction(const engine::Action& removeAction) {
  // A removal also goes through the script getter, so it creates the host when there is none.
  if (removeAction) GetDummyScript()->RemoveUpdateAction(removeAction);
}
void VornaGlobal::AddFixedUpdateAction(const engine::Action& updateAction) {
  if (updateAction) GetDummyScript()->AddFixedUpdateAction(updateAction);
}
void VornaGlobal::RemoveFixedUpdateAction(const engine::Action& removeAction) {
  if (removeAction) GetDummyScript()->RemoveFixedUpdateAction(removeAction);
}

namespace manager_host {
// These forward without checks of their own; empty actions, routines and handles are filtered in
// VornaGlobal's methods.
void AddUpdateAction(const engine::Action& action) { VornaGlobal::AddUpdateAction(action); }
void RemoveUpdateAction(const engine::Action& action) { VornaGlobal::RemoveUpdateAction(action); }
void AddFixedUpdateAction(const engine::Action& action) { VornaGlobal::AddFixedUpdateAction(action); }
void RemoveFixedUpdateAction(const engine::Action& action) { VornaGlobal::RemoveFixedUpdateAction(action); }
engine::RoutineHandle StartRoutine(engine::Routine routine) { return VornaGlobal::StartRoutine(std::move(routine)); }
void StopRoutine(engine::RoutineHandle handle) { VornaGlobal::StopRoutine(handle); }
}  // namespace manager_host
