/*
 * Reads a widget layout from JSON and puts it on a tree of objects. ParseUiLayout checks the whole
 * text and fills a list of object paths, each with the optional members its entry named.
 * ApplyUiLayout then finds the object for each path under a root, checks that it has the
 * components needed, and only then changes anything. Both return false with a message naming the
 * first problem met, and a failure leaves an empty layout or an unchanged tree.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <set>

#include "platform/json/Json.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

std::string Quoted(std::string_view str) { return "\"" + std::string(str) + "\""; }

std::string Where(std::string_view strPath, std::string_view strMember) {
  return "widget " + Quoted(strPath) + ", " + Quoted(strMember) + ": ";
}

// Finite as the float the widget keeps: 1e300 reads as a double but is infinite as a float.
bool ReadNumber(const json::Node& node, float& fOut) {
  // The output is written before the range check, so a failed read can leave an infinity in it;
  // callers must drop the value on false.
  if (!node.IsNumber()) return false;
  fOut = static_cast<float>(node.AsDouble());
  return std::isfinite(fOut);
}

bool ReadPair(const json::Node& node, engine::Vector2& vOut) {
  // The size is checked before the elements are indexed. A failure on the second number leaves the
  // first one written.
  if (!node.IsArray() || node.Size() != 2) return false;
  return ReadNumber(*node.Elements()[0], vOut.x) && ReadNumber(*node.Elements()[1], vOut.y);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadColor(const json::Node& node, engine::Color& color) {
  // The length is checked before the first character is read. The two lengths allowed also make
  // the digits after '#' even in number, so the loop below always finds a full pair.
  const std::string_view str = node.StringView();
  if (!node.IsString() || (str.size() != 7 && str.size() != 9) || str[0] != '#') return false;
  // Alpha starts at 1, so the six-digit form is opaque.
  float afChannel[4] = {1, 1, 1, 1};
  for (size_t i = 1; i < str.size(); i += 2) {
    const int nHigh = HexDigit(str[i]);
    const int nLow = HexDigit(str[i + 1]);
    if (nHigh < 0 || nLow < 0) return false;
    // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3. "#FF8000" yields 255 / 255 = 1, 128 / 255
    // or about 0.5, and 0.
    afChannel[i / 2] = static_cast<float>(nHigh * 16 + nLow) / 255.f;
  }
  color = {afChannel[0], afChannel[1], afChannel[2], afChannel[3]};
  return true;
}

// Matches exact lower-case words, and leaves the output alone when none fits.
bool ReadAlign(const json::Node& node, eTextAlign& eAlign) {
  const std::string_view str = node.StringView();
  if (str == "left") {
    eAlign = eTextAlign::Left;
  } else if (str == "center") {
    eAlign = eTextAlign::Center;
  } else if (str == "right") {
    eAlign = eTextAlign::Right;
  } else {
    return false;
  }
  return true;
}

// "" or names joined by '/', none of them empty.
bool IsPath(std::string_view strPath) {
  // The empty path is valid and stands for the root itself, as Resolve returns it.
  if (strPath.empty()) return true;
  size_t nStart = 0;
  while (true) {
    const size_t nSlash = strPath.find('/', nStart);
    const size_t nEnd = nSlash == std::string_view::npos ? strPath.size() : nSlash;
    // An empty name shows as an end equal to its start: "/a" at 0, "a//b" at 2, and "a/" at 2,
    // where the text ends.
    if (nEnd == nStart) return false;
    if (nSlash == std::string_view::npos) return true;
    nStart = nSlash + 1;
  }
}

// Fills the widget with just the members the entry names; the others stay unset and are left alone
// when the layout is applied. An empty object is therefore a valid entry that changes nothing but
// still needs its path to exist. On failure the widget may be half filled, and the caller discards
// it.
bool ReadEntry(std::string_view strPath, const json::Node& node, stWidgetLayout& widget, std::string& strError) {
  if (!node.IsObject()) {
    strError = "widget " + Quoted(strPath) + ": an entry must be an object";
    return false;
  }
  std::set<std::string, std::less<>> setSeen;
  for (const auto& [strMember, pValue] : node.Members()) {
    const std::string strWhere = Where(strPath, strMember);
    // Members are walked as a list in which a name can come up again, so repeats are caught here
    // instead of the last one winning.
    if (!setSeen.insert(strMember).second) {
      strError = strWhere + "named twice";
      return false;
    }
    const json::Node& value = *pValue;
    // Shared by the five members that hold two numbers. The optional is set only once both have
    // been read.
    const auto pair = [&](std::optional<engine::Vector2>& vOut) {
      engine::Vector2 v;
      if (!ReadPair(value, v)) {
        strError = strWhere + "must be two finite numbers";
        return false;
      }
      vOut = v;
      return true;
    };
    if (strMember == "anchorMin") {
      if (!pair(widget.m_vAnchorMin)) return false;
    } else if (strMember == "anchorMax") {
      if (!pair(widget.m_vAnchorMax)) return false;
    } else if (strMember == "pivot") {
      if (!pair(widget.m_vPivot)) return false;
    } else if (strMember == "position") {
      if (!pair(widget.m_vPosition)) return false;
    } else if (strMember == "size") {
      if (!pair(widget.m_vSize)) return false;
      // Tested after the store, which is harmless because a false return drops the widget. Zero is
      // accepted.
      if (widget.m_vSize->x < 0 || widget.m_vSize->y < 0) {
        strError = strWhere + "must not be negative";
        return false;
      }
    } else if (strMember == "color") {
      engine::Color color;
      if (!ReadColor(value, color)) {
        strError = strWhere + "must be \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
      }
      widget.m_color = color;
    } else if (strMember == "fontSize") {
      float fSize = 0;
      if (!ReadNumber(value, fSize) || fSize < 0) {
        strError = strWhere + "must be a finite number, not negative";
        return false;
      }
      widget.m_fFontSize = fSize;
    } else if (strMember == "align") {
      eTextAlign eAlign = eTextAlign::Center;
      if (!ReadAlign(value, eAlign)) {
        strError = strWhere + "must be \"left\", \"center\" or \"right\"";
        return false;
      }
      widget.m_eAlign = eAlign;
    } else if (strMember == "sprite") {
      if (!value.IsString() || value.StringView().empty()) {
        strError = strWhere + "must be a sprite name";
        return false;
      }
      widget.m_strSprite = value.AsString();
    } else {
      // Unknown names are errors, so a misspelt member is reported instead of silently having no
      // effect.
      strError = strWhere + "is not a layout member";
      return false;
    }
  }
  return true;
}

// Checks the top level first and the widgets afterwards, so "template" and "widgets" may come in
// either order. The layout can be part filled when this fails; ParseUiLayout empties it.
bool ReadLayout(std::string_view strJson, stUiLayout& layout, std::string& strError) {
  const json::stParseResult parsed = json::Parse(strJson);
  if (!parsed.Ok()) {
    strError = "not valid JSON at byte " + std::to_string(parsed.m_nOffset) + ": " + parsed.m_strError;
    return false;
  }
  const json::Node& root = *parsed.m_Node;
  if (!root.IsObject()) {
    strError = "a layout must be an object";
    return false;
  }
  const json::Node* pWidgets = nullptr;
  bool bTemplate = false;
  for (const auto& [strMember, pValue] : root.Members()) {
    // The flag makes a second "template" fall through to the last branch, which reports it as
    // named twice. The pointer does the same for "widgets".
    if (strMember == "template" && !bTemplate) {
      if (!pValue->IsString() || pValue->StringView().empty()) {
        strError = "\"template\" must be a template name";
        return false;
      }
      layout.m_strTemplate = pValue->AsString();
      bTemplate = true;
    } else if (strMember == "widgets" && !pWidgets) {
      if (!pValue->IsObject()) {
        strError = "\"widgets\" must be an object";
        return false;
      }
      // Borrowed from the parsed document, which lives until this function returns.
      pWidgets = pValue.get();
    } else {
      strError = Quoted(strMember) +
                 (strMember == "template" || strMember == "widgets" ? " is named twice" : " is not a layout member");
      return false;
    }
  }
  if (!bTemplate || !pWidgets) {
    strError = "a layout needs \"template\" and \"widgets\"";
    return false;
  }
  std::set<std::string, std::less<>> setPaths;
  for (const auto& [strPath, pEntry] : pWidgets->Members()) {
    if (!IsPath(strPath)) {
      strError = "widget " + Quoted(strPath) + ": not an object path (names joined by \"/\")";
      return false;
    }
    if (!setPaths.insert(strPath).second) {
      strError = "widget " + Quoted(strPath) + ": the path is named twice";
      return false;
    }
    stWidgetLayout widget;
    if (!ReadEntry(strPath, *pEntry, widget, strError)) return false;
    // Keeps the order of the document, and ApplyUiLayout applies the entries in that order.
    layout.m_listWidgets.emplace_back(strPath, std::move(widget));
  }
  return true;
}

// The one live child of that name, or null with the reason.
engine::GameObject* Resolve(engine::GameObject& root, std::string_view strPath, std::string& strError) {
  // Walks down one name at a time, starting at the root, so an empty path returns the root without
  // a pass through the loop.
  engine::GameObject* pObject = &root;
  size_t nStart = 0;
  while (nStart < strPath.size()) {
    const size_t nSlash = strPath.find('/', nStart);
    const size_t nEnd = nSlash == std::string_view::npos ? strPath.size() : nSlash;
    const std::string_view strName = strPath.substr(nStart, nEnd - nStart);
    engine::GameObject* pFound = nullptr;
    for (engine::Transform* pChild : pObject->GetTransform()->Children()) {
      engine::GameObject* pChildObject = pChild->GetGameObject();
      // An object on its way out is passed over, so a replacement with the same name is not taken
      // for a duplicate.
      if (pChildObject->IsDestroying() || pChildObject->Name() != strName) continue;
      // The search goes on after a match, since two live children of one name make the path
      // ambiguous and it must fail instead of picking one.
      if (pFound) {
        strError = "widget " + Quoted(strPath) + ": " + Quoted(strName) + " is named twice";
        return nullptr;
      }
      pFound = pChildObject;
    }
    if (!pFound) {
      strError = "widget " + Quoted(strPath) + ": names no widget";
      return nullptr;
    }
    pObject = pFound;
    // Steps over the slash. After the last name this lands beyond the end and stops the loop:
    // "a/bc" goes from 0 to 2 to 5, past its length of 4.
    nStart = nEnd + 1;
  }
  return pObject;
}

// Returns the end of the message "the object has no ...", or null when nothing is lacking. Only
// members that are set ask for a component. Apply dereferences Graphic and Image without a test of
// its own, so a new member there needs its check here.
const char* MissingComponent(const engine::GameObject& object, const stWidgetLayout& widget) {
  const bool bRect =
      widget.m_vAnchorMin || widget.m_vAnchorMax || widget.m_vPivot || widget.m_vSize || widget.m_vPosition;
  if (bRect && !object.GetComponent<RectTransform>()) return "RectTransform for its box";
  if (widget.m_color && !object.GetComponent<Graphic>()) return "Graphic for \"color\"";
  if ((widget.m_fFontSize || widget.m_eAlign) && !object.GetComponent<Label>()) return "Label for its text";
  if (widget.m_strSprite && !object.GetComponent<Image>()) return "Image for \"sprite\"";
  return nullptr;
}

void Apply(engine::GameObject& object, const stWidgetLayout& widget) {
  if (auto* pRect = object.GetComponent<RectTransform>()) {
    if (widget.m_vAnchorMin) pRect->SetAnchorMin(*widget.m_vAnchorMin);
    if (widget.m_vAnchorMax) pRect->SetAnchorMax(*widget.m_vAnchorMax);
    if (widget.m_vPivot) pRect->SetPivot(*widget.m_vPivot);
    if (widget.m_vSize) pRect->SetSizeDelta(*widget.m_vSize);
    if (widget.m_vPosition) pRect->SetAnchoredPosition(*widget.m_vPosition);
  }
  if (widget.m_color) object.GetComponent<Graphic>()->SetColor(*widget.m_color);
  if (auto* pLabel = object.GetComponent<Label>()) {
    if (widget.m_fFontSize) pLabel->SetFontSize(*widget.m_fFontSize);
    if (widget.m_eAlign) pLabel->SetAlignment(*widget.m_eAlign);
  }
  // Each call makes a new Sprite that carries just the name; its width and height stay 0.
  if (widget.m_strSprite)
    object.GetComponent<Image>()->SetSprite(std::make_shared<Sprite>(Sprite{*widget.m_strSprite}));
}

}  // namespace

// Gives the part after the last slash: "a/b/Item" becomes "Item", and a name without a slash comes
// back whole. The result is a view into the argument, so that text must outlive it.
std::string_view LayoutName(std::string_view strTemplate) {
  const size_t nSlash = strTemplate.rfind('/');
  return nSlash == std::string_view::npos ? strTemplate : strTemplate.substr(nSlash + 1);
}

bool ParseUiLayout(std::string_view strJson, stUiLayout& layout, std::string& strError) {
  layout = {};
  strError.clear();
  if (ReadLayout(strJson, layout, strError)) return true;
  // Drops the entries read before the error, so a caller never sees half a layout.
  layout = {};
  return false;
}

bool ApplyUiLayout(engine::GameObject& root, const stUiLayout& layout, std::string& strError) {
  strError.clear();
  // First pass: every path is resolved and checked before any object changes, so an error in the
  // last entry leaves the first one untouched as well.
  std::vector<engine::GameObject*> listObjects;
  listObjects.reserve(layout.m_listWidgets.size());
  for (const auto& [strPath, widget] : layout.m_listWidgets) {
    engine::GameObject* pObject = Resolve(root, strPath, strError);
    if (!pObject) return false;
    if (const char* szMissing = MissingComponent(*pObject, widget)) {
      strError = "widget " + Quoted(strPath) + ": the object has no " + szMissing;
      return false;
    }
    listObjects.push_back(pObject);
  }
  // Second pass: the two lists match index by index, because the first pass adds one object per
  // entry or returns.
  for (size_t i = 0; i < listObjects.size(); ++i) Apply(*listObjects[i], layout.m_listWidgets[i].second);
  std::vector<RectTransform*> listRects;
  root.GetComponentsInChildren(listRects, true);
  // Marks the rects gathered from the root, not just those the layout names, and only after the
  // whole layout has been applied.
  for (RectTransform* pRect : listRects) pRect->SetLaidOut(true);
  return true;
}

}  // namespace ui
