#pragma once
// Screenshots as PNG files (libpng).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Render.h"

namespace window {

// Encodes the picture; false with the reason for an empty picture or a failed encode.
bool EncodePng(const render::stImage& image, std::vector<uint8_t>& arrOut, std::string& strError);
// Writes the picture whole or not at all.
bool WritePng(const std::string& strPath, const render::stImage& image, std::string& strError);
// Reads a PNG written by WritePng (8-bit RGB or RGBA) back, for checks; false with the reason.
bool ReadPng(const std::string& strPath, render::stImage& image, std::string& strError);

}  // namespace window
