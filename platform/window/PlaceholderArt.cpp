#include "platform/window/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace window {

namespace {

// A glyph is a few letters; a longer one could not be read in an icon's box anyway.
constexpr size_t kMaxGlyphBytes = 16;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseHexColor(std::string_view strText, engine::Color& color) {
  if ((strText.size() != 7 && strText.size() != 9) || strText[0] != '#') return false;
  float arrParts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < strText.size(); ++i) {
    const int nHigh = HexDigit(strText[i * 2 + 1]);
    const int nLow = HexDigit(strText[i * 2 + 2]);
    if (nHigh < 0 || nLow < 0) return false;
    arrParts[i] = static_cast<float>(nHigh * 16 + nLow) / 255.f;
  }
  color = {arrParts[0], arrParts[1], arrParts[2], arrParts[3]};
  return true;
}

engine::Color HashedColor(std::string_view strName) {
  // FNV-1a: stable across runs and machines, unlike std::hash.
  uint32_t uHash = 2166136261u;
  for (const char c : strName) {
    uHash ^= static_cast<unsigned char>(c);
    uHash *= 16777619u;
  }
  // Hue from the hash, at a fixed lightness and a soft saturation (the usual HSL formula).
  const float fHue = static_cast<float>(uHash % 360u);
  constexpr float kLightness = 0.68f;
  constexpr float kAmount = 0.22f;
  const auto channel = [fHue](float fN) {
    const float fK = std::fmod(fN + fHue / 30.f, 12.f);
    return kLightness - kAmount * std::max(-1.f, std::min({fK - 3.f, 9.f - fK, 1.f}));
  };
  return {channel(0), channel(8), channel(4), 1};
}

bool PlaceholderArt::Load(std::string_view strJson, std::string& strError) {
  m_listEntries.clear();
  const json::stParseResult parsed = json::Parse(strJson);
  if (!parsed.Ok()) {
    strError = "not JSON: " + parsed.m_strError;
    return false;
  }
  const json::NodePtr pSprites = parsed.m_Node->IsObject() ? parsed.m_Node->Get("sprites") : nullptr;
  if (!pSprites || !pSprites->IsArray()) {
    strError = "\"sprites\" is not a list";
    return false;
  }
  std::vector<stEntry> listEntries;
  for (size_t i = 0; i < pSprites->Size(); ++i) {
    const json::NodePtr pEntry = pSprites->At(i);
    const std::string strWhere = "sprites[" + std::to_string(i) + "]";
    if (!pEntry || !pEntry->IsObject()) {
      strError = strWhere + " is not an object";
      return false;
    }
    stEntry entry;
    const json::Node* pName = pEntry->Find("name");
    const json::Node* pPrefix = pEntry->Find("prefix");
    if ((pName != nullptr) == (pPrefix != nullptr)) {
      strError = strWhere + " needs one of \"name\" and \"prefix\"";
      return false;
    }
    const json::Node* pMatch = pName ? pName : pPrefix;
    if (!pMatch->IsString() || pMatch->StringView().empty()) {
      strError = strWhere + (pName ? ".name" : ".prefix") + " is not a text";
      return false;
    }
    entry.m_strMatch = pMatch->AsString();
    entry.m_bPrefix = pPrefix != nullptr;
    const json::Node* pColor = pEntry->Find("color");
    if (!pColor || !pColor->IsString() || !ParseHexColor(pColor->StringView(), entry.m_color)) {
      strError = strWhere + ".color is not \"#RRGGBB\" or \"#RRGGBBAA\"";
      return false;
    }
    const json::Node* pGlyph = pEntry->Find("glyph");
    if (!pGlyph || !pGlyph->IsString() || pGlyph->StringView().size() > kMaxGlyphBytes ||
        !text::IsValidUtf8(pGlyph->StringView())) {
      strError = strWhere + ".glyph is not a text of up to " + std::to_string(kMaxGlyphBytes) + " bytes";
      return false;
    }
    entry.m_strGlyph = pGlyph->AsString();
    for (const auto& [strKey, pValue] : pEntry->Members()) {
      if (strKey != "name" && strKey != "prefix" && strKey != "color" && strKey != "glyph") {
        strError = strWhere + " has an unknown member \"" + strKey + "\"";
        return false;
      }
    }
    listEntries.push_back(std::move(entry));
  }
  m_listEntries = std::move(listEntries);
  return true;
}

stPlaceholder PlaceholderArt::Find(std::string_view strSprite) const {
  const stEntry* pBest = nullptr;
  for (const stEntry& entry : m_listEntries) {
    if (!entry.m_bPrefix) {
      if (entry.m_strMatch == strSprite) {
        pBest = &entry;
        break;
      }
      continue;
    }
    if (strSprite.starts_with(entry.m_strMatch) && (!pBest || entry.m_strMatch.size() > pBest->m_strMatch.size()))
      pBest = &entry;
  }
  if (!pBest) return {HashedColor(strSprite), "", false};
  return {pBest->m_color, pBest->m_strGlyph, true};
}

}  // namespace window
