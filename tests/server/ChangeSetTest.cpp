// The answer of a request names exactly the records the request changed, found from the changes
// themselves rather than from a walk of every record: each once and in table order, none that
// ended meanwhile, none of another section or of the client's copy of the player.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/VornaString.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "server/PacketHandler.h"
#include "server/PacketTableFixture.h"

namespace {

using Body = ePacketBodyType;

class ChangeSetTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE,
                 R"({"S": {"A": {"TYPE": 2001}, "B": {"TYPE": 2002}, "C": {"TYPE": 2003}, "D": {"TYPE": 2004},
                           "E": {"TYPE": 2005}}})"}});
    ItemTemplateManager::Instance();
    MakeServer(true);
    // E has a template but no stack, so a test can add it as a record born during the request.
    for (const char* pKey : {"A", "B", "C", "D"}) Give(Store(), pKey);
  }
  // One stack of the key, owed to nobody.
  static void Give(BaseDataBase& user, const char* pKey) {
    auto* pItems = user.GetManager<ItemInstanceManager>();
    // The increase leaves marks on the record and its manager. A record already marked when the
    // change set is made counts as owed from before and is held back, so the marks are cleared
    // here.
    ASSERT_TRUE(pItems->IncreaseItem(pKey, 1));
    pItems->GetItem(std::string_view(pKey))->MODIFIER(false);
    pItems->MODIFIER(false);
  }
  ItemInstanceManager& Items() { return *Store().GetManager<ItemInstanceManager>(); }
  // The lookup is dereferenced directly, so the key must be held; an id wanted after a removal has
  // to be read before it.
  ItemInstanceData& Item(const char* pKey) { return *Items().GetItem(std::string_view(pKey)); }
  std::string Id(const char* pKey) { return Item(pKey).UNIQUE_ID_STRING(); }
  // Writing the answer also clears the marks of the records it sends, so a test checks those marks
  // after this call.
  static json::NodePtr Answer(PacketChangeSet& changes) {
    json::NodePtr body = json::Node::MakeObject();
    changes.WriteAnswer(body);
    return body;
  }
};

TEST_F(ChangeSetTest, EachChangedOrTouchedRecordGoesOutOnceInTableOrderAndRecordsOwedFromBeforeWait) {
  Item("B").MODIFIER(true);  // owed to the client from an earlier request
  Item("D").MODIFIER(true);
  // The change set is made after B and D were marked; that order is what tells a record owed from
  // before from one the request changes.
  PacketChangeSet changes(Store());
  changes.Edit(Body::ITEM_UPDATE);
  // C changes before A and then once more, yet the answer lists A first and C once: neither the
  // order nor the number of changes shows.
  Item("C").COUNT(2);
  Item("A").COUNT(2);
  Item("C").COUNT(3);
  // B was owed already, so a further change does not bring it into this answer, and its mark stays
  // for later.
  Item("B").COUNT(2);
  // D was owed as well and its count is unchanged, but Touch names it outright, so it goes out and
  // its mark is cleared.
  changes.Touch(Body::ITEM_UPDATE, Item("D"));
  const json::NodePtr answer = Answer(changes);
  EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE), (std::vector<std::string>{Id("A"), Id("C"), Id("D")}));
  EXPECT_FALSE(Item("A").MODIFIER());
  EXPECT_FALSE(Item("D").MODIFIER());
  EXPECT_TRUE(Item("B").MODIFIER()) << "still owed for a later push";
}

TEST_F(ChangeSetTest, AnOwedRecordSentByAPushDuringTheRequestAndChangedAgainStillWaits) {
  Item("B").MODIFIER(true);
  PacketChangeSet changes(Store());
  changes.Edit(Body::ITEM_UPDATE);
  Item("B").MODIFIER(false);  // a push wrote it
  // With the mark gone, this looks like a first change. B must still be left out, so what was owed
  // at the start has to be remembered and cannot be read from the flags at the end.
  Item("B").COUNT(5);
  Item("A").COUNT(5);
  EXPECT_EQ(UpdatedIds(Answer(changes), Body::ITEM_UPDATE), std::vector<std::string>{Id("A")});
}

TEST_F(ChangeSetTest, ARecordThatEndsAfterItsChangeIsNotAnsweredAndOneMadeAfterItIs) {
  PacketChangeSet changes(Store());
  changes.Edit(Body::ITEM_UPDATE);
  Item("B").COUNT(7);
  const std::string strDropped = Id("B");
  // The change to B was already noted when the record goes, so the answer has to drop it again, or
  // it would name a record that no longer exists.
  ASSERT_TRUE(Items().RemoveItem(&Item("B")));
  // E did not exist when Edit was called, yet it must be answered like a changed record.
  ASSERT_TRUE(Items().IncreaseItem("E", 1));
  const std::vector<std::string> listID = UpdatedIds(Answer(changes), Body::ITEM_UPDATE);
  EXPECT_EQ(listID, std::vector<std::string>{Id("E")});
}

TEST_F(ChangeSetTest, EachSectionCarriesItsOwnRecordsAndNoneOfTheClientsCopy) {
  // The client's copy holds a record of the same id as the store's stack A.
  BaseDataBase client("client");
  client.InitData();
  auto* pClientItems = client.GetManager<ItemInstanceManager>();
  // The shared id is the point: a change set that matched records by id alone would take the
  // client's A for the store's.
  ASSERT_TRUE(pClientItems->AddItem(ItemInstanceManager::CreateInstanceData(
                                        Item("A").UNIQUE_ID(), ItemTemplateManager::Instance()->GetItemTemplate("A")),
                                    false, false));
  ItemInstanceData* pClientA = pClientItems->GetItem(Item("A").UNIQUE_ID());
  ASSERT_TRUE(pClientA);
  Give(client, "E");

  PacketChangeSet changes(Store());
  changes.Edit(Body::ITEM_UPDATE);
  // This form also hands back the section's manager, so the request can change it directly.
  auto* pInfo = changes.Edit<InfoInstanceManager>(Body::INFO_UPDATE);
  ASSERT_TRUE(pInfo);
  // Both client records change while the change set is open; neither A nor E may show up among the
  // item ids, which hold C alone.
  pClientA->COUNT(9);
  pClientItems->GetItem(std::string_view("E"))->COUNT(9);
  Item("C").COUNT(4);
  pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 12);
  const InfoInstanceData* pStage = pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE);
  ASSERT_TRUE(pStage);
  const json::NodePtr answer = Answer(changes);
  EXPECT_EQ(SectionsOf(answer), (std::vector<Body>{Body::ITEM_UPDATE, Body::INFO_UPDATE}));
  EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE), std::vector<std::string>{Id("C")});
  EXPECT_EQ(UpdatedIds(answer, Body::INFO_UPDATE), std::vector<std::string>{pStage->UNIQUE_ID_STRING()});
  EXPECT_TRUE(pClientA->MODIFIER()) << "the client's copy is not the request's to answer";
}

}  // namespace
