/*
 * Turns asset names into prefabs, sprites, clips, texts and scenes. Global state sits in two
 * places: a registry of factories and scene builders filled in by code, and a loader with the
 * manifest, the open bundles and the active scene, which a reset clears. A load goes through
 * OpenBundle, which parses a listing and keeps the bundle; the bundle then creates its assets on
 * demand and caches them. A manifest must be set before LoadAssetAsync can open a bundle. Bundle
 * loading happens inside the call, and its operation reports done from the next frame on.
 */
#include "platform/assets/Assets.h"

#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/ui/UiLayout.h"

namespace assets {

namespace {

struct stTemplate {
  engine::Prefab::Factory m_fnBuild;
  bool m_bActive = true;
};

struct stRegistry {
  std::map<std::string, stTemplate, std::less<>> m_dicTemplates;
  std::map<std::string, std::function<void()>, std::less<>> m_dicScenes;
  std::map<std::string, stAssetEntry, std::less<>> m_dicBuiltIn;
  std::map<std::string, stAssetEntry, std::less<>> m_dicBuiltInLayouts;
};

// Code registrations outlive world resets: they are part of the program, not of a run.
stRegistry& Registry() {
  // Created on first use, so a static initializer in another source file can register before this
  // file's own statics are set up.
  static stRegistry s_registry;
  return s_registry;
}

struct stLoader {
  bool m_bManifest = false;
  std::string m_strFolder;
  std::vector<std::string> m_listBundles;
  std::map<std::string, std::vector<stAssetEntry>, std::less<>> m_dicMemoryBundles;
  // Shared with the operations that loaded from them, so a bundle unloaded while a load of it
  // still waits stays readable by that load.
  std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> m_dicLoaded;
  std::unique_ptr<AssetBundle> m_pBuiltIn;
  std::string m_strActiveScene;
};

stLoader& Loader() {
  static stLoader s_loader;
  return s_loader;
}

// Assigning a fresh stLoader drops the manifest, the memory bundles, the open bundles and the
// scene name in one step, so a field added to stLoader is reset without further code here.
const engine::ResetHook s_resetLoader{[] { Loader() = stLoader{}; }};

std::shared_ptr<AsyncOperation> NewOperation() {
  auto op = std::make_shared<AsyncOperation>();
  op->m_nStartFrame = engine::World().FrameCount();
  return op;
}

// The return value means something only when bKnown is true; for an unknown word it is just a
// filler, and ParseBundle refuses the listing.
eAssetType TypeOf(std::string_view strType, bool& bKnown) {
  bKnown = true;
  if (strType == "template") return eAssetType::Template;
  if (strType == "sprite") return eAssetType::Sprite;
  if (strType == "audio") return eAssetType::AudioClip;
  if (strType == "text") return eAssetType::Text;
  if (strType == "scene") return eAssetType::Scene;
  if (strType == "layout") return eAssetType::Layout;
  bKnown = false;
  return eAssetType::Template;
}

// Gives the open bundle, or opens it from memory or from its file, in that order. Null comes with
// strError filled in, and a failure is not remembered, so a later call tries again.
std::shared_ptr<AssetBundle> OpenBundle(std::string_view strBundle, std::string& strError) {
  stLoader& loader = Loader();
  if (auto it = loader.m_dicLoaded.find(strBundle); it != loader.m_dicLoaded.end()) return it->second;
  std::string strName(strBundle);
  std::vector<stAssetEntry> listEntries;
  if (auto it = loader.m_dicMemoryBundles.find(strBundle); it != loader.m_dicMemoryBundles.end()) {
    // Copied, not moved, so the bundle can be opened again after an unload.
    listEntries = it->second;
  } else {
    const std::string strPath = loader.m_strFolder + "/" + strName + ".bundle";
    const auto strText = device::ReadText(strPath);
    std::string strListed;
    if (!strText) {
      strError = "bundle file missing: " + strPath;
      return nullptr;
    }
    // The name inside the file must match the name asked for: ui.bundle listing itself as "icon"
    // is refused.
    if (!AssetBundleManager::ParseBundle(*strText, strListed, listEntries) || strListed != strName) {
      strError = "bundle file unreadable: " + strPath;
      return nullptr;
    }
  }
  auto pBundle = std::make_shared<AssetBundle>(strName, std::move(listEntries));
  loader.m_dicLoaded.emplace(strName, pBundle);
  return pBundle;
}

}  // namespace

// ---- Registry ----

void AssetRegistry::RegisterTemplate(std::string strName, engine::Prefab::Factory fnBuild, bool bActive) {
  // Registering a name again replaces its factory and active flag; prefabs already made keep the
  // copy of the factory they were built with.
  Registry().m_dicTemplates[std::move(strName)] = {std::move(fnBuild), bActive};
}

bool AssetRegistry::HasTemplate(std::string_view strName) { return Registry().m_dicTemplates.count(strName) > 0; }

// The pointer leads into the registry's map: it survives registrations of other names but not
// UnregisterTemplate of this one. pActive is left untouched when nothing is found, so the caller's
// preset value stands.
const engine::Prefab::Factory* AssetRegistry::FindTemplate(std::string_view strName, bool* pActive) {
  auto it = Registry().m_dicTemplates.find(strName);
  if (it == Registry().m_dicTemplates.end()) return nullptr;
  if (pActive) *pActive = it->second.m_bActive;
  return &it->second.m_fnBuild;
}

void AssetRegistry::RegisterScene(std::string strName, std::function<void()> fnBuild) {
  Registry().m_dicScenes[std::move(strName)] = std::move(fnBuild);
}

const std::function<void()>* AssetRegistry::FindScene(std::string_view strName) {
  auto it = Registry().m_dicScenes.find(strName);
  return it == Registry().m_dicScenes.end() ? nullptr : &it->second;
}

void AssetRegistry::RegisterBuiltIn(stAssetEntry entry) {
  // A resource registered after the first built-in read must still be found.
  if (Loader().m_pBuiltIn) Loader().m_pBuiltIn->AddEntry(entry);
  std::string strName = entry.m_strName;
  Registry().m_dicBuiltIn[std::move(strName)] = std::move(entry);
}

const stAssetEntry* AssetRegistry::FindBuiltIn(std::string_view strName) {
  auto it = Registry().m_dicBuiltIn.find(strName);
  return it == Registry().m_dicBuiltIn.end() ? nullptr : &it->second;
}

void AssetRegistry::RegisterBuiltInLayout(std::string strTemplate, std::string strLayoutText) {
  stAssetEntry entry(strTemplate, eAssetType::Layout, 0, 0, 0, std::move(strLayoutText));
  // The built-in bundle gets its own copy, which has to be made before the entry is moved into the
  // registry.
  if (Loader().m_pBuiltIn) Loader().m_pBuiltIn->AddEntry(entry);
  Registry().m_dicBuiltInLayouts[std::move(strTemplate)] = std::move(entry);
}

void AssetRegistry::UnregisterTemplate(std::string_view strName) {
  if (auto it = Registry().m_dicTemplates.find(strName); it != Registry().m_dicTemplates.end()) {
    Registry().m_dicTemplates.erase(it);
  }
}

std::vector<std::string> AssetRegistry::TemplateNames() {
  std::vector<std::string> list;
  for (const auto& [strName, item] : Registry().m_dicTemplates) list.push_back(strName);
  return list;
}

// ---- Bundle ----

namespace {
// The factory followed by the layout; a layout that cannot be read builds the code's tree as it is.
engine::Prefab::Factory LaidOut(std::string_view strName, const stAssetEntry& layoutEntry,
                                engine::Prefab::Factory fnBuild) {
  auto pLayout = std::make_shared<ui::stUiLayout>();
  std::string strError;
  bool bRead = ui::ParseUiLayout(layoutEntry.m_strText, *pLayout, strError);
  if (bRead && pLayout->m_strTemplate != ui::LayoutName(strName)) {
    bRead = false;
    strError = "it is the layout of " + pLayout->m_strTemplate;
  }
  if (!bRead) {
    engine::Log("Layout of " + std::string(strName) + " refused, the code's defaults stay: " + strError);
    return fnBuild;
  }
  // A layout that does not fit is reported once, not at every instance.
  auto pReported = std::make_shared<bool>(false);
  // The flag sits behind a shared pointer so that copies of this factory share it, and so that the
  // lambda, whose captures are const, can still set it.
  return [fnBuild = std::move(fnBuild), pLayout, pReported, strName = std::string(strName)](engine::GameObject& root) {
    // The code builds the tree first because the layout is applied to objects that must already
    // exist. With no factory registered, the layout meets the bare root.
    if (fnBuild) fnBuild(root);
    std::string strApplyError;
    if (!ui::ApplyUiLayout(root, *pLayout, strApplyError) && !*pReported) {
      *pReported = true;
      engine::Log("Layout of " + strName + " refused, the code's defaults stay: " + strApplyError);
    }
  };
}
}  // namespace

AssetBundle::AssetBundle(std::string strName, std::vector<stAssetEntry> listEntries) : m_strName(std::move(strName)) {
  // Entries are grouped by name. With two of the same name and kind, both are kept and Find gives
  // the first listed.
  for (stAssetEntry& entry : listEntries) {
    std::string strKey = entry.m_strName;
    m_dicEntries[std::move(strKey)].push_back(std::move(entry));
  }
}

void AssetBundle::AddEntry(stAssetEntry entry) {
  std::vector<stAssetEntry>& listKinds = m_dicEntries[entry.m_strName];
  std::erase_if(listKinds, [&entry](const stAssetEntry& known) { return known.m_eType == entry.m_eType; });
  listKinds.push_back(std::move(entry));
}

bool AssetBundle::Contains(std::string_view strName) const { return m_dicEntries.count(strName) > 0; }

const stAssetEntry* AssetBundle::Find(std::string_view strName, eAssetType type) const {
  auto it = m_dicEntries.find(strName);
  if (it == m_dicEntries.end()) return nullptr;
  for (const stAssetEntry& entry : it->second) {
    if (entry.m_eType == type) return &entry;
  }
  return nullptr;
}

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> list;
  for (const auto& [strName, entry] : m_dicEntries) list.push_back(strName);
  return list;
}

// Makes the prefab on the first call and gives the same pointer afterwards. The bundle owns it, so
// it is valid only while the bundle lives; to keep it past UnloadBundle, hold the operation that
// loaded the bundle.
engine::Prefab* AssetBundle::LoadTemplate(std::string_view strName) {
  if (auto it = m_dicTemplates.find(strName); it != m_dicTemplates.end()) return it->second.get();
  const stAssetEntry* pEntry = Find(strName, eAssetType::Template);
  if (!pEntry) return nullptr;
  // A listed template whose factory the program does not register builds an empty object.
  bool bActive = true;
  const engine::Prefab::Factory* pBuild = AssetRegistry::FindTemplate(strName, &bActive);
  engine::Prefab::Factory fnBuild = pBuild ? *pBuild : engine::Prefab::Factory{};
  if (const stAssetEntry* pLayoutEntry = Find(ui::LayoutName(strName), eAssetType::Layout)) {
    fnBuild = LaidOut(strName, *pLayoutEntry, fnBuild);
  }
  auto pPrefab = std::make_unique<engine::Prefab>(std::string(strName), std::move(fnBuild), bActive);
  engine::Prefab* pRaw = pPrefab.get();
  m_dicTemplates.emplace(std::string(strName), std::move(pPrefab));
  return pRaw;
}

std::shared_ptr<ui::Sprite> AssetBundle::LoadSprite(std::string_view strName) {
  if (auto it = m_dicSprites.find(strName); it != m_dicSprites.end()) return it->second;
  const stAssetEntry* pEntry = Find(strName, eAssetType::Sprite);
  if (!pEntry) return nullptr;
  auto pSprite = std::make_shared<ui::Sprite>(ui::Sprite{pEntry->m_strName, pEntry->m_fWidth, pEntry->m_fHeight});
  m_dicSprites.emplace(std::string(strName), pSprite);
  return pSprite;
}

std::shared_ptr<AudioClip> AssetBundle::LoadAudioClip(std::string_view strName) {
  if (auto it = m_dicClips.find(strName); it != m_dicClips.end()) {
    // The clip may have had its audio data unloaded since it was cached; a load makes it ready
    // again.
    it->second->LoadAudioData();
    return it->second;
  }
  const stAssetEntry* pEntry = Find(strName, eAssetType::AudioClip);
  if (!pEntry) return nullptr;
  auto pClip = std::make_shared<AudioClip>(pEntry->m_strName, pEntry->m_fLength);
  m_dicClips.emplace(std::string(strName), pClip);
  return pClip;
}

std::shared_ptr<TextAsset> AssetBundle::LoadText(std::string_view strName) {
  if (auto it = m_dicTexts.find(strName); it != m_dicTexts.end()) return it->second;
  const stAssetEntry* pEntry = Find(strName, eAssetType::Text);
  if (!pEntry) return nullptr;
  auto pText = std::make_shared<TextAsset>(TextAsset{pEntry->m_strName, pEntry->m_strText});
  m_dicTexts.emplace(std::string(strName), pText);
  return pText;
}

void AssetBundle::UnloadUnused() {
  // A count of 1 means the map holds the last reference. A sprite also held by one caller counts 2
  // and stays, so later loads share it.
  std::erase_if(m_dicSprites, [](const auto& item) { return item.second.use_count() == 1; });
  std::erase_if(m_dicClips, [](const auto& item) { return item.second.use_count() == 1; });
  std::erase_if(m_dicTexts, [](const auto& item) { return item.second.use_count() == 1; });
}

// ---- Operations ----

bool AsyncOperation::IsDone() const { return m_bFinished && engine::World().FrameCount() > m_nStartFrame; }

// Finishing alone does not make the operation done. One started in frame 10 and finished in frame
// 10 reads as done from frame 11, so a caller polling IsDone waits at least one frame.
void AsyncOperation::Finish(std::shared_ptr<AssetBundle> pBundle, std::string strError) {
  m_bFinished = true;
  m_pBundle = std::move(pBundle);
  m_strError = std::move(strError);
}

// ---- Loader ----

bool AssetBundleManager::ParseBundle(std::string_view strText, std::string& strName,
                                     std::vector<stAssetEntry>& listEntries) {
  // One bad item fails the whole listing. Entries are appended as they are read, so a caller
  // starts with an empty list and discards it on false, as OpenBundle does.
  const json::stParseResult result = json::Parse(strText);
  if (!result.Ok() || !result.m_Node->IsObject()) return false;
  const json::NodePtr name = result.m_Node->Get("name");
  const json::NodePtr list = result.m_Node->Get("assets");
  if (!name || !name->IsString() || !list || !list->IsArray()) return false;
  strName = name->AsString();
  for (const json::NodePtr& item : list->Elements()) {
    const json::NodePtr entryName = item->Get("name");
    if (!item->IsObject() || !entryName || entryName->AsString().empty()) return false;
    bool bKnown = false;
    stAssetEntry entry;
    entry.m_strName = entryName->AsString();
    const json::NodePtr type = item->Get("type");
    // An item without a type counts as a template.
    entry.m_eType = TypeOf(type ? type->AsString() : "template", bKnown);
    if (!bKnown) return false;
    if (const json::NodePtr v = item->Get("length")) entry.m_fLength = v->AsFloat();
    if (const json::NodePtr v = item->Get("width")) entry.m_fWidth = v->AsFloat();
    if (const json::NodePtr v = item->Get("height")) entry.m_fHeight = v->AsFloat();
    if (const json::NodePtr v = item->Get("text")) entry.m_strText = v->AsString();
    listEntries.push_back(std::move(entry));
  }
  return true;
}

bool AssetBundleManager::ParseManifest(std::string_view strText, std::vector<std::string>& listBundles) {
  listBundles.clear();
  const json::stParseResult result = json::Parse(strText);
  const json::NodePtr list = result.Ok() ? result.m_Node->Get("bundles") : nullptr;
  if (!list || !list->IsArray()) return false;
  for (const json::NodePtr& item : list->Elements()) {
    if (!item->IsString() || item->AsString().empty()) {
      // Names read so far are dropped, so false goes with an empty list and not half a manifest.
      listBundles.clear();
      return false;
    }
    listBundles.push_back(item->AsString());
  }
  return true;
}

bool AssetBundleManager::LoadManifest(const std::string& strFolder) {
  return LoadManifestFile(strFolder, "manifest.json");
}

bool AssetBundleManager::LoadManifestFile(const std::string& strFolder, const std::string& strFileName) {
  const std::string strPath = strFolder + "/" + strFileName;
  const auto strText = device::ReadText(strPath);
  // A missing file is not logged, while an unreadable one is. In both cases the manifest set
  // earlier stays in force.
  if (!strText) return false;
  std::vector<std::string> listBundles;
  if (!ParseManifest(*strText, listBundles)) {
    engine::Log("Bundle manifest unreadable: " + strPath);
    return false;
  }
  SetManifest(std::move(listBundles), strFolder);
  return true;
}

// Bundles already open are left as they are: a new folder takes effect for a bundle only once it
// is unloaded and opened again.
void AssetBundleManager::SetManifest(std::vector<std::string> listBundles, std::string strFolder) {
  stLoader& loader = Loader();
  loader.m_listBundles = std::move(listBundles);
  loader.m_strFolder = std::move(strFolder);
  loader.m_bManifest = true;
}

void AssetBundleManager::AddBundle(std::string strName, std::vector<stAssetEntry> listEntries) {
  Loader().m_dicMemoryBundles[std::move(strName)] = std::move(listEntries);
}

bool AssetBundleManager::IsManifestLoaded() { return Loader().m_bManifest; }

const std::vector<std::string>& AssetBundleManager::BundleNames() { return Loader().m_listBundles; }

std::shared_ptr<AsyncOperation> AssetBundleManager::LoadAssetAsync(std::string_view strBundle,
                                                                   std::string_view strAsset) {
  auto op = NewOperation();
  std::string strError;
  std::shared_ptr<AssetBundle> pBundle = IsManifestLoaded() ? OpenBundle(strBundle, strError) : nullptr;
  if (!IsManifestLoaded()) strError = "bundle manifest not loaded";
  // The name is looked up under any kind. When it is absent, the operation still carries the
  // bundle along with the error, so callers have to look at Error() and not just at Bundle().
  if (pBundle && !pBundle->Contains(strAsset))
    strError = "asset " + std::string(strAsset) + " not in bundle " + std::string(strBundle);
  if (!strError.empty()) engine::Log(strError);
  op->Finish(pBundle, std::move(strError));
  return op;
}

AssetBundle* AssetBundleManager::GetLoadedBundle(std::string_view strBundle) {
  auto it = Loader().m_dicLoaded.find(strBundle);
  return it == Loader().m_dicLoaded.end() ? nullptr : it->second.get();
}

void AssetBundleManager::UnloadBundle(std::string_view strBundle) {
  auto it = Loader().m_dicLoaded.find(strBundle);
  // This drops the loader's reference only; an operation that still holds the bundle keeps it
  // alive, and the next load opens a separate one.
  if (it != Loader().m_dicLoaded.end()) Loader().m_dicLoaded.erase(it);
}

std::shared_ptr<AsyncOperation> AssetBundleManager::UnloadUnusedAssets() {
  for (auto& [strName, pBundle] : Loader().m_dicLoaded) pBundle->UnloadUnused();
  auto op = NewOperation();
  op->Finish(nullptr);
  return op;
}

// ---- Built-in resources ----

namespace {
// Gathers the registry into one bundle on the first read, and again after a reset. Later
// registrations reach it through AddEntry.
AssetBundle& BuiltIn() {
  stLoader& loader = Loader();
  if (!loader.m_pBuiltIn) {
    std::vector<stAssetEntry> listEntries;
    for (const auto& [strName, entry] : Registry().m_dicBuiltIn) listEntries.push_back(entry);
    for (const auto& [strName, entry] : Registry().m_dicBuiltInLayouts) listEntries.push_back(entry);
    loader.m_pBuiltIn = std::make_unique<AssetBundle>("resources", std::move(listEntries));
  }
  return *loader.m_pBuiltIn;
}
}  // namespace

engine::Prefab* Resources::LoadTemplate(std::string_view strName) { return BuiltIn().LoadTemplate(strName); }
std::shared_ptr<TextAsset> Resources::LoadText(std::string_view strName) { return BuiltIn().LoadText(strName); }

// ---- Scenes ----

namespace {
void OpenScene(const std::string& strScene) {
  engine::Engine& world = engine::World();
  // Order matters: with scene 3 open, the objects of 3 are destroyed, 4 becomes current, and only
  // then does the builder run, so what it creates is not swept away with the old scene.
  world.DestroySceneObjects(world.CurrentSceneId());
  world.SetCurrentSceneId(world.CurrentSceneId() + 1);
  Loader().m_strActiveScene = strScene;
  // A scene without a registered builder opens empty.
  if (const auto* pBuild = AssetRegistry::FindScene(strScene)) (*pBuild)();
}
}  // namespace

void SceneManager::LoadFirstScene(const std::string& strScene) { OpenScene(strScene); }

const std::string& SceneManager::ActiveSceneName() { return Loader().m_strActiveScene; }

// Two operations are at work: bundleOp loads the bundle that lists the scene, and op finishes only
// after the swap. A failed bundle load does not hold back the scene; its error is passed on
// through op.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string strScene, std::string strBundle) {
  auto op = NewOperation();
  auto bundleOp = AssetBundleManager::LoadAssetAsync(strBundle, strScene);
  // The hook's id is known only once AddFrameHook has returned, so the hook reads it through this
  // shared value.
  auto pHookId = std::make_shared<int>(0);
  // The swap happens at the start of a frame, never while components are being stepped.
  *pHookId = engine::World().AddFrameHook([op, bundleOp, pHookId, strScene = std::move(strScene)] {
    if (!bundleOp->IsDone()) return;
    engine::World().RemoveFrameHook(*pHookId);
    OpenScene(strScene);
    op->Finish(bundleOp->BundleHandle(), bundleOp->Error());
  });
  return op;
}

}  // namespace assets
