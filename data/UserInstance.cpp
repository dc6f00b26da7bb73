/*
 * Holds one player's account row and turns it into JSON, a field map, texts and a save statement,
 * all through the field table in FIELDS. Values come in by construction, a setter, Parse or
 * ReadData, and each way leaves both change flags set. Nothing here clears them. A value added to
 * the row needs a member, an entry in FIELDS and, if the file store keeps it, a parameter of
 * ReadData.
 */
#include "data/UserInstance.h"

#include "core/VornaGlobal.h"
#include "data/RecordFields.h"

UserInstance::UserInstance() : UserInstance(VornaGlobal::GenerateStringID()) {}

// A caller that passes a known key still gets a random user id, so a stored account needs its own
// id put in afterwards by ReadData, Parse or USER_ID. The flags need no _Mark, as their member
// defaults are true.
UserInstance::UserInstance(std::string strUniqueID)
    : m_strUniqueID(std::move(strUniqueID)),
      m_UserID(VornaGlobal::GenerateID()),
      m_nDataIndex(VornaGlobal::IntRandom(0, 3)) {}

// The old value is not compared: storing the same text again still marks the row, here and in the
// setters below.
void UserInstance::UNIQUE_STRING_ID(std::string strUniqueID) {
  m_strUniqueID = std::move(strUniqueID);
  _Mark();
}

void UserInstance::USER_ID(int64_t lUserID) {
  m_UserID = lUserID;
  _Mark();
}

void UserInstance::SELECT_PORTRAIT_TKEY(std::string strKey) {
  m_SelectPortraitTKey = std::move(strKey);
  _Mark();
}

void UserInstance::NICK_NAME(std::string strNickName) {
  m_NickName = std::move(strNickName);
  _Mark();
}

void UserInstance::NICKNAME_CHANGE_COUNT(int32_t nCount) {
  m_nNickNameChangeCount = nCount;
  _Mark();
}

void UserInstance::LAST_REQUEST_TICKS(int64_t lTicks) {
  m_lLastRequestTicks = lTicks;
  _Mark();
}

void UserInstance::DATA_INDEX(int32_t nIndex) {
  m_nDataIndex = nIndex;
  _Mark();
}

// Built on the first call and shared afterwards. A field joins the texts and the save row only
// through its Text and Row calls, and its kind may differ between forms: USER_ID is text in an
// object but a number in the row.
const RecordSchema<UserInstance>& UserInstance::FIELDS() {
  using Record = UserInstance;
  using Field = RecordField<Record>;
  // A read stores the values as they are; Parse marks the record once at the end.
  static const RecordSchema<Record> s_schema({
      Field(
          "ID", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strUniqueID; },
          [](Record& record, FieldValue value) { record.m_strUniqueID = record_fields::AsText(value); }, std::string())
          .Text(eFieldKind::TEXT)
          .Row(eFieldKind::TEXT),
      Field(
          "USER_ID", eFieldKind::LONG_TEXT, [](const Record& record) -> FieldValue { return record.m_UserID; },
          [](Record& record, FieldValue value) { record.m_UserID = record_fields::AsLong(value); }, int64_t{0})
          .Text(eFieldKind::LONG_TEXT)
          .Row(eFieldKind::LONG),
      Field(
          "PORTRAIT", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_SelectPortraitTKey; },
          [](Record& record, FieldValue value) { record.m_SelectPortraitTKey = record_fields::AsText(value); },
          std::string())
          .Text(eFieldKind::TEXT)
          .Row(eFieldKind::TEXT),
      Field(
          "NICKNAME", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_NickName; },
          [](Record& record, FieldValue value) { record.m_NickName = record_fields::AsText(value); }, std::string())
          .Text(eFieldKind::TEXT)
          .Row(eFieldKind::TEXT),
      Field(
          "NICKNAME_CHANGE_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nNickNameChangeCount); },
          [](Record& record, FieldValue value) {
            // Integers travel as 64 bits and are narrowed here; a count written from a record
            // comes back unchanged.
            record.m_nNickNameChangeCount = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0})
          .Text(eFieldKind::INT)
          .Row(eFieldKind::INT),
      Field(
          "LAST_REQUEST_TICKS", eFieldKind::LONG,
          [](const Record& record) -> FieldValue { return record.m_lLastRequestTicks; },
          [](Record& record, FieldValue value) { record.m_lLastRequestTicks = record_fields::AsLong(value); },
          int64_t{0})
          .Text(eFieldKind::LONG)
          .Row(eFieldKind::LONG),
      // The data index is kept in the objects only.
      Field(
          "D_I", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nDataIndex); },
          [](Record& record, FieldValue value) {
            record.m_nDataIndex = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr UserInstance::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

AnyDictionary UserInstance::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

std::vector<std::pair<std::string, std::string>> UserInstance::ToStrDictionary() const {
  return FIELDS().WriteTexts(*this);
}

std::string UserInstance::ToString() const { return ToDictionary()->ToString(); }

// A failed parse and a valid text with another root, such as [1,2], both become a null node. Ok is
// tested first because m_Node is dereferenced right after.
bool UserInstance::Parse(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  return Parse(parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr);
}

// Replaces the row rather than merging: reading {"NICKNAME":"A"} into a filled row leaves USER_ID
// at 0. The result is true even then, so it cannot report bad input.
bool UserInstance::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  _Mark();
  return true;
}

// The statement names no columns, so SQL matches values by position: their number and order must
// fit the table.
stDBStatement UserInstance::GetSaveQuery() const {
  return FIELDS().WriteRowStatement(*this,
                                    "INSERT OR REPLACE INTO " + GetInstanceDataTypeName(DATA_TYPE()) + " VALUES ", {});
}

// The data index keeps what it had, for a new object the random one. A caller that wants a loaded
// row unmarked must clear the flags itself.
void UserInstance::ReadData(std::string strUniqueID, int64_t lUserID, std::string strPortraitKey,
                            std::string strNickName, int32_t nNickNameChangeCount, int64_t lLastRequestTicks) {
  m_strUniqueID = std::move(strUniqueID);
  m_UserID = lUserID;
  m_SelectPortraitTKey = std::move(strPortraitKey);
  m_NickName = std::move(strNickName);
  m_nNickNameChangeCount = nNickNameChangeCount;
  m_lLastRequestTicks = lLastRequestTicks;
  _Mark();
}
