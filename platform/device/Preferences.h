#pragma once
// Small typed key/value settings the game keeps between runs.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace device {

class IPreferences {
 public:
  virtual ~IPreferences() = default;

  // A key stored with another type reads as the default.
  virtual int GetInt(std::string_view key, int def = 0) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string def = "") = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Stores every change made since the last save; nothing is stored before it. True when
  // everything set so far is stored. The game saves when it goes to the background and at quit.
  virtual bool Save() = 0;
};

// Keeps values in memory only: tests, headless runs, and the table behind FilePreferences.
class MemoryPreferences : public IPreferences {
 public:
  using Value = std::variant<int, float, std::string>;
  using Table = std::map<std::string, Value, std::less<>>;

  int GetInt(std::string_view key, int def = 0) override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float def = 0.0f) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string def = "") override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return true; }

 protected:
  // Runs after every call that really changed the table (setting the same value does not).
  virtual void OnChanged() {}

  Table m_mapValues;

 private:
  void Put(std::string_view key, Value value);
};

// Keeps changes in memory until Save(), which writes the whole table to one text file atomically;
// a save with nothing changed writes nothing. A file that cannot be read or parsed is moved aside
// to "<path>.bad" and the preferences start empty.
class FilePreferences : public MemoryPreferences {
 public:
  explicit FilePreferences(std::string path);

  bool Save() override;

 protected:
  void OnChanged() override;

 private:
  void Load();

  std::string m_strPath;
  bool m_bUnsaved = false;
};

}  // namespace device
