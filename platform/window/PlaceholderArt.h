#pragma once
// No pictures are shipped: the window draws each sprite as a coloured box that tells icons apart.
// A table names sprites (or the start of their names) with a colour and a short glyph text; a
// sprite it does not list gets a colour of its own, worked out from its name, and shows its name
// in small letters.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace window {

struct stPlaceholder {
  engine::Color m_color;
  // Drawn large in the middle of the box; empty for an unlisted sprite.
  std::string m_strGlyph;
  // The table names the sprite; else the box shows the sprite's name in its corner.
  bool m_bListed = false;
};

class PlaceholderArt {
 public:
  // The table as JSON:
  //   {"sprites": [{"name": "icon_gold", "color": "#F2C230", "glyph": "G"},
  //                {"prefix": "icon_speed_", "color": "#4FC3F7", "glyph": ">>"}, ...]}
  // An exact name wins over a prefix, a longer prefix over a shorter one. On bad text it returns
  // false with the reason (the entry and the member) and holds no entries, so every sprite falls
  // back to its own colour.
  bool Load(std::string_view strJson, std::string& strError);
  stPlaceholder Find(std::string_view strSprite) const;
  size_t Size() const { return m_listEntries.size(); }

 private:
  struct stEntry {
    std::string m_strMatch;
    bool m_bPrefix = false;
    engine::Color m_color;
    std::string m_strGlyph;
  };
  std::vector<stEntry> m_listEntries;
};

// The colour an unlisted sprite gets: the same name always gives the same colour, and names that
// differ get clearly different ones, light enough for dark text on them.
engine::Color HashedColor(std::string_view strName);

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view strText, engine::Color& color);

}  // namespace window
