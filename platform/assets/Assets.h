#pragma once
// Asset bundles: named files in the persistent data folder, each listing the assets it holds.
// Loading an asset by name gives a template (a factory registered in code that builds an object
// tree), a sprite, an audio clip, a text or a scene. A template may come with a layout of the same
// layout name (its text in ui/UiLayout's format), applied to every instance right after the template
// builds it. Built-in resources are the same kinds of assets compiled into the app. Loads finish
// on a later frame, as on a device.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/ui/Sprite.h"

namespace assets {

enum class eAssetType { Template, Sprite, AudioClip, Text, Scene, Layout };

class AudioClip {
 public:
  AudioClip(std::string strName, float fLength) : m_strName(std::move(strName)), m_fLength(fLength) {}
  const std::string& Name() const { return m_strName; }
  float Length() const { return m_fLength; }
  bool IsLoaded() const { return m_bLoaded; }
  void UnloadAudioData() { m_bLoaded = false; }
  void LoadAudioData() { m_bLoaded = true; }

 private:
  std::string m_strName;
  float m_fLength;
  bool m_bLoaded = true;
};

struct TextAsset {
  std::string m_strName;
  std::string m_strText;
};

struct stAssetEntry {
  stAssetEntry() = default;
  stAssetEntry(std::string strName, eAssetType eType, float fLength = 0, float fWidth = 0, float fHeight = 0,
               std::string strText = {})
      : m_strName(std::move(strName)),
        m_eType(eType),
        m_fLength(fLength),
        m_fWidth(fWidth),
        m_fHeight(fHeight),
        m_strText(std::move(strText)) {}

  std::string m_strName;
  eAssetType m_eType = eAssetType::Template;
  float m_fLength = 0;                // audio clips, seconds
  float m_fWidth = 0, m_fHeight = 0;  // sprites
  std::string m_strText;              // texts, layouts
};

// Code-side halves of the assets: the factories of templates and the builders of scenes.
class AssetRegistry {
 public:
  AssetRegistry() = delete;
  static void RegisterTemplate(std::string strName, engine::Prefab::Factory fnBuild, bool bActive = true);
  static bool HasTemplate(std::string_view strName);
  static const engine::Prefab::Factory* FindTemplate(std::string_view strName, bool* pActive = nullptr);
  static void RegisterScene(std::string strName, std::function<void()> fnBuild);
  static const std::function<void()>* FindScene(std::string_view strName);
  // Built into the app: found by Resources without any bundle.
  static void RegisterBuiltIn(stAssetEntry entry);
  static const stAssetEntry* FindBuiltIn(std::string_view strName);
  // The layout of a built-in template, by its layout name (ui::LayoutName), read as a bundle's
  // layout is.
  static void RegisterBuiltInLayout(std::string strLayoutName, std::string strLayoutText);
  // Every template a factory is registered for, by name.
  static std::vector<std::string> TemplateNames();
};

class AssetBundle {
 public:
  AssetBundle(std::string strName, std::vector<stAssetEntry> listEntries);
  const std::string& Name() const { return m_strName; }
  bool Contains(std::string_view strName) const;
  // One name may stand for assets of several kinds (a music template and its clip).
  const stAssetEntry* Find(std::string_view strName, eAssetType type) const;
  std::vector<std::string> AssetNames() const;
  // Replaces the entry of the same name and kind.
  void AddEntry(stAssetEntry entry);

  // Each gives nothing when the bundle does not hold an asset of that kind and name.
  // A template's layout that cannot be read or does not fit the built tree is refused with one
  // log line, and the code's defaults stay.
  engine::Prefab* LoadTemplate(std::string_view strName);
  std::shared_ptr<ui::Sprite> LoadSprite(std::string_view strName);
  std::shared_ptr<AudioClip> LoadAudioClip(std::string_view strName);
  std::shared_ptr<TextAsset> LoadText(std::string_view strName);

  void Retain() { ++m_nRefCount; }
  void Release() {
    if (m_nRefCount > 0) --m_nRefCount;
  }
  int RefCount() const { return m_nRefCount; }
  // Drops loaded assets nobody else holds (templates stay while the bundle is loaded).
  void UnloadUnused();

 private:
  std::string m_strName;
  std::map<std::string, std::vector<stAssetEntry>, std::less<>> m_dicEntries;
  std::map<std::string, std::unique_ptr<engine::Prefab>, std::less<>> m_dicTemplates;
  std::map<std::string, std::shared_ptr<ui::Sprite>, std::less<>> m_dicSprites;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_dicClips;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> m_dicTexts;
  int m_nRefCount = 0;
};

// An operation that finishes on a frame after the one it started in.
class AsyncOperation {
 public:
  bool IsDone() const;
  float Progress() const { return IsDone() ? 1.f : 0.f; }
  // Set when the load finished: the bundle (null when it could not be loaded). It stays valid
  // while the operation is held, even after the bundle was unloaded.
  AssetBundle* Bundle() const { return m_pBundle.get(); }
  const std::shared_ptr<AssetBundle>& BundleHandle() const { return m_pBundle; }
  const std::string& Error() const { return m_strError; }

  void Finish(std::shared_ptr<AssetBundle> pBundle, std::string strError = {});
  uint64_t m_nStartFrame = 0;

 private:
  bool m_bFinished = false;
  std::shared_ptr<AssetBundle> m_pBundle;
  std::string m_strError;
};

// The loader of the content's bundles: the manifest lists the bundle names, each bundle is a file
// "<name>.bundle" in the bundle folder holding its listing as JSON:
// {"name":"ui","assets":[{"name":"Pf_Ui_Stage","type":"template"},{"name":"click","type":"audio","length":0.4},
//  {"name":"Pf_Ui_Stage","type":"layout","text":"{\"template\":\"Pf_Ui_Stage\",\"widgets\":{...}}"}]}
class AssetBundleManager {
 public:
  AssetBundleManager() = delete;
  // Reads "<folder>/manifest.json" ({"bundles":["ui","icon",...]}); false when missing or bad.
  static bool LoadManifest(const std::string& strFolder);
  // The same from a manifest file of another name in the bundle folder (the content update
  // stores it under the platform's name).
  static bool LoadManifestFile(const std::string& strFolder, const std::string& strFileName);
  // The bundle names of a manifest text; false when it is not a manifest or names an empty name.
  static bool ParseManifest(std::string_view strText, std::vector<std::string>& listBundles);
  // Tests and tools: a manifest and bundles held in memory instead of files.
  static void SetManifest(std::vector<std::string> listBundles, std::string strFolder = {});
  static void AddBundle(std::string strName, std::vector<stAssetEntry> listEntries);
  static bool IsManifestLoaded();
  static const std::vector<std::string>& BundleNames();

  // Loads the bundle (when not loaded yet) and finishes on a later frame.
  static std::shared_ptr<AsyncOperation> LoadAssetAsync(std::string_view strBundle, std::string_view strAsset);
  static AssetBundle* GetLoadedBundle(std::string_view strBundle);
  static void UnloadBundle(std::string_view strBundle);
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  static bool ParseBundle(std::string_view strText, std::string& strName, std::vector<stAssetEntry>& listEntries);
};

class Resources {
 public:
  Resources() = delete;
  static engine::Prefab* LoadTemplate(std::string_view strName);
  static std::shared_ptr<TextAsset> LoadText(std::string_view strName);
};

// Scenes by name: loading one replaces the open scene (objects kept across loads stay).
class SceneManager {
 public:
  SceneManager() = delete;
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string strScene, std::string strBundle);
  // The first scene, opened at start without a bundle.
  static void LoadFirstScene(const std::string& strScene);
  static const std::string& ActiveSceneName();
};

}  // namespace assets
