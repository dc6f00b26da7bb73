#include "platform/window/Png.h"

#include <png.h>

#include <cstring>

#include "platform/device/Files.h"

namespace window {

bool EncodePng(const render::stImage& image, std::vector<uint8_t>& arrOut, std::string& strError) {
  const size_t nRow = static_cast<size_t>(image.m_nWidth) * 3;
  if (image.m_nWidth <= 0 || image.m_nHeight <= 0 ||
      image.m_arrPixels.size() < nRow * static_cast<size_t>(image.m_nHeight)) {
    strError = "the picture is empty";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.m_nWidth);
  png.height = static_cast<png_uint_32>(image.m_nHeight);
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t nSize = 0;
  if (!png_image_write_to_memory(&png, nullptr, &nSize, 0, image.m_arrPixels.data(), static_cast<png_int_32>(nRow),
                                 nullptr)) {
    strError = png.message;
    return false;
  }
  arrOut.resize(nSize);
  if (!png_image_write_to_memory(&png, arrOut.data(), &nSize, 0, image.m_arrPixels.data(),
                                 static_cast<png_int_32>(nRow), nullptr)) {
    strError = png.message;
    return false;
  }
  arrOut.resize(nSize);
  return true;
}

bool WritePng(const std::string& strPath, const render::stImage& image, std::string& strError) {
  std::vector<uint8_t> arrBytes;
  if (!EncodePng(image, arrBytes, strError)) return false;
  if (!device::WriteBytes(strPath, arrBytes)) {
    strError = "cannot write " + strPath;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& strPath, render::stImage& image, std::string& strError) {
  const auto arrBytes = device::ReadBytes(strPath);
  if (!arrBytes) {
    strError = "cannot read " + strPath;
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, arrBytes->data(), arrBytes->size())) {
    strError = png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.m_nWidth = static_cast<int>(png.width);
  image.m_nHeight = static_cast<int>(png.height);
  image.m_arrPixels.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.m_arrPixels.data(), 0, nullptr)) {
    strError = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace window
