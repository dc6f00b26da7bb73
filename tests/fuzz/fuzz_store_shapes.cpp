// A player's stored values in any shape, as the login load finds them: any JSON stored as one
// record set. Never a crash; the set passes only when every record in it is an object, and any
// damage is one line that names where it is.

#include <future>
#include <string>

#include "FuzzSupport.h"
#include "platform/cloud/Database.h"
#include "platform/engine/Log.h"
#include "store/FirebaseDataBase.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const cloud::DatabaseReference ref = cloud::Database::DefaultInstance().GetReference("TOMB_DATA/7");
  std::promise<bool> written;
  ref.SetRawJsonValueAsync(std::string(fuzz::AsText(pData, nSize)),
                           [&written](const cloud::stWriteResult& r) { written.set_value(r.m_bCompleted); });
  if (!written.get_future().get()) return 0;
  std::promise<cloud::DataSnapshot> read;
  ref.GetValueAsync([&read](const cloud::stGetResult& r) { read.set_value(r.m_Snapshot); });
  const cloud::DataSnapshot snapshot = read.get_future().get();

  const std::string strSet = FirebaseDataBase::RecordSetDamage(snapshot, "TOMB_DATA/7");
  const std::string strRow = FirebaseDataBase::RowDamage(snapshot, "the row");
  for (const std::string& strDamage : {strSet, strRow}) FUZZ_CHECK(strDamage.find('\n') == std::string::npos);
  if (!strSet.empty()) FUZZ_CHECK(strSet.find("TOMB_DATA/7") != std::string::npos);
  bool bEveryRecordAnObject = snapshot.ChildrenCount() > 0;
  for (const cloud::DataSnapshot& child : snapshot.Children()) {
    const json::NodePtr value = child.Value();
    bEveryRecordAnObject = bEveryRecordAnObject && value && value->IsObject();
  }
  if (snapshot.Exists()) FUZZ_CHECK(strSet.empty() == bEveryRecordAnObject);
  if (snapshot.Exists()) FUZZ_CHECK(strRow.empty() == snapshot.Value()->IsObject());
  ref.RemoveValueAsync();
  cloud::WaitIdle();
  return 0;
}
