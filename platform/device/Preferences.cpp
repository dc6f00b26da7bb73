#include "platform/device/Preferences.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/device/Files.h"
#include "platform/engine/Log.h"

namespace device {

// ---- MemoryPreferences ----

int MemoryPreferences::GetInt(std::string_view key, int def) {
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return def;
  const int* pValue = std::get_if<int>(&it->second);
  return pValue ? *pValue : def;
}

void MemoryPreferences::SetInt(std::string_view key, int value) { Put(key, value); }

float MemoryPreferences::GetFloat(std::string_view key, float def) {
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return def;
  const float* pValue = std::get_if<float>(&it->second);
  return pValue ? *pValue : def;
}

void MemoryPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string MemoryPreferences::GetString(std::string_view key, std::string def) {
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return def;
  const std::string* pValue = std::get_if<std::string>(&it->second);
  return pValue ? *pValue : def;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool MemoryPreferences::HasKey(std::string_view key) { return m_mapValues.find(key) != m_mapValues.end(); }

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return;
  m_mapValues.erase(it);
  OnChanged();
}

void MemoryPreferences::DeleteAll() {
  if (m_mapValues.empty()) return;
  m_mapValues.clear();
  OnChanged();
}

namespace {

// Floats compare by their bits, so 0.0 and -0.0 differ and a NaN equals itself.
bool SameValue(const MemoryPreferences::Value& a, const MemoryPreferences::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* pA = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*pA) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

void MemoryPreferences::Put(std::string_view key, Value value) {
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) {
    m_mapValues.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;  // games set the same value every frame; that must not cost a file write
  } else {
    it->second = std::move(value);
  }
  OnChanged();
}

// ---- FilePreferences ----
//
// File form: a header line, then one line per key: a type letter (i, f, s), a tab, the key,
// a tab, the value. Backslash, tab, CR and LF inside keys and strings are escaped, so a line
// break always ends an entry. Floats use the shortest text that reads back to the same bits.

namespace {

constexpr std::string_view kHeader = "vorna-preferences 1";

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
        break;
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out.push_back('\\');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || pEnd != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Nullopt on any deviation from the form above: a damaged file is never half-loaded.
std::optional<MemoryPreferences::Table> ParseFile(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;  // also catches truncation
  MemoryPreferences::Table table;
  size_t nLine = 0;
  while (!text.empty()) {
    size_t nEnd = text.find('\n');
    std::string_view line = text.substr(0, nEnd);
    text.remove_prefix(nEnd + 1);
    if (nLine++ == 0) {
      if (line != kHeader) return std::nullopt;
      continue;
    }
    size_t nTab1 = line.find('\t');
    size_t nTab2 = nTab1 == std::string_view::npos ? nTab1 : line.find('\t', nTab1 + 1);
    if (nTab1 != 1 || nTab2 == std::string_view::npos) return std::nullopt;
    std::string_view value = line.substr(nTab2 + 1);
    if (value.find('\t') != std::string_view::npos) return std::nullopt;
    std::optional<std::string> key = Unescape(line.substr(nTab1 + 1, nTab2 - nTab1 - 1));
    if (!key || table.find(*key) != table.end()) return std::nullopt;
    switch (line[0]) {
      case 'i': {
        std::optional<int> n = ParseNumber<int>(value);
        if (!n) return std::nullopt;
        table.emplace(std::move(*key), *n);
        break;
      }
      case 'f': {
        std::optional<float> f = ParseNumber<float>(value);
        if (!f) return std::nullopt;
        table.emplace(std::move(*key), *f);
        break;
      }
      case 's': {
        std::optional<std::string> str = Unescape(value);
        if (!str) return std::nullopt;
        table.emplace(std::move(*key), std::move(*str));
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return table;
}

}  // namespace

FilePreferences::FilePreferences(std::string path) : m_strPath(std::move(path)) { Load(); }

void FilePreferences::Load() {
  if (!Exists(m_strPath)) return;  // first run
  std::optional<std::string> text = ReadText(m_strPath);
  std::optional<Table> table = text ? ParseFile(*text) : std::nullopt;
  if (table) {
    m_mapValues = std::move(*table);
    return;
  }
  // Keep the damaged file for inspection rather than overwrite it with the next change.
  std::string strAside = m_strPath + ".bad";
  bool bMoved = ::rename(m_strPath.c_str(), strAside.c_str()) == 0;
  engine::Log("preferences: '" + m_strPath + "' is " + (text ? "corrupt" : "unreadable") +
              (bMoved ? "; moved aside to '" + strAside + "'" : "; could not move it aside") + ", starting empty");
}

bool FilePreferences::Save() {
  if (!m_bUnsaved) return true;
  std::string text;
  text.append(kHeader).push_back('\n');
  for (const auto& [key, value] : m_mapValues) {
    char chType = 's';
    std::string strValue;
    if (const int* pInt = std::get_if<int>(&value)) {
      chType = 'i';
      strValue = std::to_string(*pInt);
    } else if (const float* pFloat = std::get_if<float>(&value)) {
      chType = 'f';
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, *pFloat);
      strValue.assign(buffer, result.ptr);
    } else {
      AppendEscaped(strValue, std::get<std::string>(value));
    }
    text.push_back(chType);
    text.push_back('\t');
    AppendEscaped(text, key);
    text.push_back('\t');
    text.append(strValue).push_back('\n');
  }
  if (!WriteText(m_strPath, text)) {
    // The changes stay in memory; a later Save() can still store them.
    engine::Log("preferences: could not write '" + m_strPath + "'");
    return false;
  }
  m_bUnsaved = false;
  return true;
}

// Each write replaces the whole file with two syncs, so keys set one by one are written together.
void FilePreferences::OnChanged() { m_bUnsaved = true; }

}  // namespace device
