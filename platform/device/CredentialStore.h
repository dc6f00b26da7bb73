#pragma once
// The protected credential store: secrets (an account password) by key, kept apart from the plain
// preferences. The file form is readable and writable by its owner only and is rewritten
// atomically on every change.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace device {

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // False when the secret could not be kept; the store is then as before.
  virtual bool Set(std::string_view key, std::string_view secret) = 0;
  virtual bool Remove(std::string_view key) = 0;
};

class MemoryCredentialStore : public ICredentialStore {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Remove(std::string_view key) override;

 protected:
  std::map<std::string, std::string, std::less<>> m_dicSecrets;
};

// One line per secret: the Base64 of the key, a space, the Base64 of the secret. Lines that do
// not read that way are skipped, so a damaged file loses only what it lost already.
class FileCredentialStore final : public MemoryCredentialStore {
 public:
  explicit FileCredentialStore(std::string strPath);
  bool Set(std::string_view key, std::string_view secret) override;
  bool Remove(std::string_view key) override;

  // The table a file's text holds, for the loader and its fuzz target.
  static std::map<std::string, std::string, std::less<>> Parse(std::string_view strText);

 private:
  bool Write(const std::map<std::string, std::string, std::less<>>& dicSecrets) const;
  std::string m_strPath;
};

}  // namespace device
