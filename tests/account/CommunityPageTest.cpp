/*
 * Checks how article numbers are read from JSON and how a screenshot becomes a PNG in the data
 * folder. The screenshot tests fill the screen target with one colour, ask for a shot, run frames
 * and then decode the file by hand to compare its size and first pixel. The data path points to a
 * temporary folder, and the live texture count shows whether each shot released its texture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "account/NaverCafeManager.h"
#include "account/ui/UI_Prologue.h"
#include "platform/device/Files.h"
#include "platform/render/Render.h"
#include "platform/text/Zlib.h"
#include "platform/ui/Screen.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class CommunityPageTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    m_pCafe = NaverCafeManager::Instance();  // no game data: an empty table
  }
  // PNG stores its integers with the highest byte first, so the bytes 0, 0, 0, 4 read as 4. The
  // caller must make sure that nAt + 3 is inside the array.
  static uint32_t BigEndian(const std::vector<uint8_t>& arr, size_t nAt) {
    return (uint32_t{arr[nAt]} << 24) | (uint32_t{arr[nAt + 1]} << 16) | (uint32_t{arr[nAt + 2]} << 8) | arr[nAt + 3];
  }
  // The image's size and its rows as stored (filter byte first), from a PNG with one IDAT.
  static bool ReadPng(const std::string& strPath, uint32_t& nWidth, uint32_t& nHeight, std::string& strRows) {
    const auto bytes = device::ReadBytes(strPath);
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum.
    if (!bytes || bytes->size() < 33) return false;
    const std::vector<uint8_t>& arr = *bytes;
    // Byte 0 of the signature is not a letter, so the name starts at 1. IHDR sits at 12, after the
    // signature and the chunk's length.
    if (std::string(arr.begin() + 1, arr.begin() + 4) != "PNG" ||
        std::string(arr.begin() + 12, arr.begin() + 16) != "IHDR")
      return false;
    nWidth = BigEndian(arr, 16);
    nHeight = BigEndian(arr, 20);
    if (arr[24] != 8 || arr[25] != 2) return false;  // 8-bit RGB
    // The image data must follow IHDR directly; a PNG with another chunk between them is reported
    // as unreadable.
    const size_t nIdat = 33;
    if (std::string(arr.begin() + nIdat + 4, arr.begin() + nIdat + 8) != "IDAT") return false;
    const uint32_t nLength = BigEndian(arr, nIdat);
    const std::string strData(arr.begin() + nIdat + 8, arr.begin() + nIdat + 8 + nLength);
    return text::Inflate(strData, strRows) == text::eZlibResult::Ok;
  }
  void Shoot() {
    m_pCafe->RunScreenShot();
    for (int i = 0; i < 3; ++i) world.Tick(1.0 / 30);
  }

  TempFolder m_data;
  NaverCafeManager* m_pCafe = nullptr;
};

TEST_F(CommunityPageTest, ArticleNumbersLoadByKindAndSkipUnknownKeys) {
  m_pCafe->_LoadArticleLink(R"({
    "POLICY": {"TERMS_OF_SERVICE": {"ARTICLE_ID": 11}, "HOME_PAGE": {"ARTICLE_ID": 99},
               "PRIVACY_POLICY": {}},
    "EVENTS": {"EVENT_DEBUG_2018_02": {"ARTICLE_ID": 42}, "TERMS_OF_SERVICE": {"ARTICLE_ID": 12}},
    "NOTES": "no group"
  })");
  // Three kinds remain: HOME_PAGE matches no kind, and NOTES holds no object. PRIVACY_POLICY
  // counts although it has no number, so a result of 0 can mean either an empty entry or none.
  EXPECT_EQ(m_pCafe->m_dicArticleID.size(), 3u);
  EXPECT_EQ(m_pCafe->GetArticleID(eArticleIDType::TERMS_OF_SERVICE), 11);  // the first entry of a kind stays
  EXPECT_EQ(m_pCafe->GetArticleID(eArticleIDType::PRIVACY_POLICY), 0);
  EXPECT_EQ(m_pCafe->GetArticleID(eArticleIDType::EVENT_DEBUG_2018_02), 42);
  EXPECT_EQ(m_pCafe->GetArticleID(eArticleIDType::HELP_DEFAULT), 0);
  m_pCafe->OpenArticleID(eArticleIDType::HELP_DEFAULT);  // no entry: nothing happens

  // Cut-off JSON, an array and a bare number each leave the loaded table as it was.
  for (const char* szBad : {"{\"POLICY\": ", "[1, 2]", "7"}) {
    m_pCafe->_LoadArticleLink(szBad);
    EXPECT_EQ(m_pCafe->m_dicArticleID.size(), 3u) << szBad;
  }
}

TEST_F(CommunityPageTest, TheScreenshotIsWrittenAfterTheFrameAndASecondOneReplacesIt) {
  ui::Screen::SetSize(4, 3);
  render::Graphics::ScreenTarget().SetClearedColor({1, 0, 0, 1});
  const std::string strPath = m_data / NaverCafeManager::kScreenShotFile;
  m_pCafe->RunScreenShot();
  EXPECT_FALSE(device::Exists(strPath));
  world.Tick(1.0 / 30);
  world.Tick(1.0 / 30);
  world.Tick(1.0 / 30);
  uint32_t nWidth = 0, nHeight = 0;
  std::string strRows;
  ASSERT_TRUE(ReadPng(strPath, nWidth, nHeight, strRows));
  EXPECT_EQ(nWidth, 4u);
  EXPECT_EQ(nHeight, 3u);
  // Three rows, each with one filter byte and four pixels of three bytes: 3 * 13 = 39.
  ASSERT_EQ(strRows.size(), 3u * (1 + 4 * 3));
  // The explicit length is needed because the text contains zero bytes, which would otherwise end
  // it early.
  EXPECT_EQ(strRows.substr(0, 4), std::string("\0\xFF\0\0", 4));

  render::Graphics::ScreenTarget().SetClearedColor({0, 0, 1, 1});
  Shoot();
  ASSERT_TRUE(ReadPng(strPath, nWidth, nHeight, strRows));
  EXPECT_EQ(strRows.substr(0, 4), std::string("\0\0\0\xFF", 4));
  EXPECT_EQ(render::PixelTexture::LiveCount(), 0u);
}

TEST_F(CommunityPageTest, AFailedWriteIsLoggedAndTheTextureStillGoes) {
  ui::Screen::SetSize(8, 8);
  // A plain file stands where the data folder should be, so no file can be created beneath it.
  ASSERT_TRUE(device::WriteText(m_data / "blocker", "a file, not a folder"));
  m_pDevice->m_strDataPath = m_data / "blocker";
  Shoot();
  EXPECT_TRUE(Logged("Screenshot not written: " + m_data / "blocker/GLShareImage.png"));
  EXPECT_EQ(render::PixelTexture::LiveCount(), 0u);
}

}  // namespace
