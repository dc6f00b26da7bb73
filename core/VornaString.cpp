/*
 * Connects setting names to the static strings that hold their values. LoadSettings passes the
 * name and value pairs of a text to SetSetting, which looks the name up in one table and writes
 * through the pointer found there. ResetSettings walks the same table, so a setting added to it is
 * both loadable and cleared. Two names do more than a plain store: the translate address gets a
 * path appended, and the account server address is also copied to the coupon server.
 */
#include "core/VornaString.h"

#include <array>
#include <utility>

#include "core/VornaGlobal.h"
#include "platform/text/SettingLines.h"

namespace {

// Source language, target language and text fill the placeholders 0, 1 and 2, so the arguments
// must be passed in that order.
constexpr const char* kTranslatePath = "translate_a/single?client=gtx&sl={0}&tl={1}&dt=t&q={2}";

struct stSetting {
  const char* m_strName;
  std::string* m_pValue;
};

// The array size must equal the number of rows. With fewer rows the rest would hold null names,
// and SetSetting's comparison must not meet a null name.
const std::array<stSetting, 33>& Settings() {
  static const std::array<stSetting, 33> s_arrSettings{{
      {"WEB_CLIENT_ID", &VornaString::WEB_CLIENT_ID},
      {"IOS_CLIENT_ID", &VornaString::IOS_CLIENT_ID},
      {"COMMUNITY_SERVER_IP", &VornaString::COMMUNITY_SERVER_IP},
      {"COMMUNITY_TEST_SERVER_IP", &VornaString::COMMUNITY_TEST_SERVER_IP},
      {"COMMUNITY_SERVER_CA", &VornaString::COMMUNITY_SERVER_CA},
      {"CDN_ADDRESS", &VornaString::CDN_ADDRESS},
      {"AUTH_SERVER_URL", &VornaString::AUTH_SERVER_URL},
      {"LOG_SERVER_URL", &VornaString::LOG_SERVER_URL},
      {"COUPON_SERVER_URL", &VornaString::COUPON_SERVER_URL},
      {"ADMOB_ANDROID_ADS_CRYSTAL_50", &VornaString::ADMOB_ANDROID_ADS_CRYSTAL_50},
      {"ADMOB_ANDROID_ADS_SPEED_REWARD", &VornaString::ADMOB_ANDROID_ADS_SPEED_REWARD},
      {"ADMOB_ANDROID_ADS_GOLD", &VornaString::ADMOB_ANDROID_ADS_GOLD},
      {"ADMOB_IOS_ADS_CRYSTAL_50", &VornaString::ADMOB_IOS_ADS_CRYSTAL_50},
      {"ADMOB_IOS_ADS_SPEED_REWARD", &VornaString::ADMOB_IOS_ADS_SPEED_REWARD},
      {"ADMOB_IOS_ADS_GOLD", &VornaString::ADMOB_IOS_ADS_GOLD},
      {"CLOUD_DATABASE", &VornaString::CLOUD_DATABASE},
      {"FIREBASE_MAIN_URL", &VornaString::FIREBASE_MAIN_URL},
      {"FIREBASE_COMMUNITY_URL", &VornaString::FIREBASE_COMMUNITY_URL},
      {"FIREBASE_DATA1_URL", &VornaString::FIREBASE_DATA1_URL},
      {"FIREBASE_DATA2_URL", &VornaString::FIREBASE_DATA2_URL},
      {"FIREBASE_DATA3_URL", &VornaString::FIREBASE_DATA3_URL},
      {"FIREBASE_TEST_URL", &VornaString::FIREBASE_TEST_URL},
      {"GOOGLE_TRANSLATE_URL", &VornaString::GOOGLE_TRANSLATE_URL},
      {"WEB_SITE_URL", &VornaString::WEB_SITE_URL},
      {"STORE_PAGE_URL", &VornaString::STORE_PAGE_URL},
      {"STORE_PACKAGE_ID", &VornaString::STORE_PACKAGE_ID},
      {"PARTNER_SERVER_URL", &VornaString::PARTNER_SERVER_URL},
      {"PARTNER_VERIFY_TEXT", &VornaString::PARTNER_VERIFY_TEXT},
      {"GEMS_LEDGER_URL", &VornaString::GEMS_LEDGER_URL},
      // The attribution service's developer key: a deployment secret, never built in.
      {"APPS_DEV_KEY", &VornaGlobal::APPS_DEV_KEY},
      {"TRANSLATE_SERVER_URL", &VornaString::TRANSLATE_SERVER_URL},
      {"TRANSLATE_API_KEY", &VornaString::TRANSLATE_API_KEY},
      {"TRANSLATE_WORD_API_KEY", &VornaString::TRANSLATE_WORD_API_KEY},
  }};
  return s_arrSettings;
}

}  // namespace

// Names match exactly, including case. An unknown name changes nothing and returns false; a
// repeated name overwrites the earlier value.
bool VornaString::SetSetting(std::string_view strName, const std::string& strValue) {
  for (const stSetting& setting : Settings()) {
    if (strName != setting.m_strName) continue;
    // The path is joined without a separator, so the configured base has to end with a slash.
    if (strName == "GOOGLE_TRANSLATE_URL") {
      *setting.m_pValue = strValue + kTranslatePath;
    } else {
      *setting.m_pValue = strValue;
    }
    // Order matters here: a separate COUPON_SERVER_URL must be set after AUTH_SERVER_URL, or this
    // line replaces it with the account server's address.
    if (strName == "AUTH_SERVER_URL") COUPON_SERVER_URL = strValue;
    return true;
  }
  return false;
}

bool VornaString::LoadSettings(std::string_view strText) {
  return text::ForEachSettingLine(strText, [](std::string_view strName, std::string_view strValue) {
    return SetSetting(strName, std::string(strValue));
  });
}

void VornaString::ResetSettings() {
  // Everything is cleared first, because clearing after the defaults would wipe them. The
  // developer key in VornaGlobal is cleared too, being a row of the table.
  for (const stSetting& setting : Settings()) setting.m_pValue->clear();
  GOOGLE_TRANSLATE_URL = kTranslatePath;
  PARTNER_VERIFY_TEXT = kDefaultPartnerVerifyText;
  STORE_PACKAGE_ID = kDefaultStorePackageId;
}
