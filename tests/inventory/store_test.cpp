// The inventory store and its two files: the compact forms, removal and merging, clears, unknown
// ids, unusable files kept aside, and a save killed half way.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>

#include "inventory/inventorystore.hpp"
#include "inventorytest.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/badfiles.hpp"
#include "support/killtrial.hpp"

namespace {

// All eight members are written in a fixed order, with an empty string for a slot that holds
// nothing, so tests can compare the file as a whole.
std::string EquippedText(const std::string& head, const std::string& ring = "") {
    return R"({"headItemId":")" + head +
           R"(","armorItemId":"","bellItemId":"","shortItemId":"","yedItemId":"","ringItemId":")" +
           ring + R"(","rjelItemId":"","swordItemId":""})";
}

std::vector<int> Ids(const InventoryStore& store) {
    std::vector<int> ids;
    for (const Item* item : store.Items) ids.push_back(item->id);
    return ids;
}

}  // namespace

// The tests make their stores directly, without a screen. A second store on the same folder plays
// the part of a later run, since it knows only what the files hold.
class InventoryStoreTest : public InventoryTest {};

TEST_F(InventoryStoreTest, TheListIsSavedCompactInOrderAndRemoveTakesTheFirstCopy) {
    InventoryStore store;
    EXPECT_EQ(store.inventoryFilePath, data.path.string() + "/inventory.json");
    EXPECT_EQ(store.equippedItemsFilePath, data.path.string() + "/equippedItems.json");
    // Add saves the whole list each time, hence four success lines for four items.
    for (int id : {101, 201, 101, 301}) store.Add(&It(id));
    EXPECT_EQ(ReadData(kInventory), InventoryText({101, 201, 101, 301}));
    EXPECT_EQ(LogLines("Inventory data saved successfully."), 4);

    // Only the first of the two copies goes: 101, 201, 101, 301 becomes 201, 101, 301.
    store.Remove(It(101));
    EXPECT_EQ(Ids(store), (std::vector<int>{201, 101, 301}));
    EXPECT_EQ(ReadData(kInventory), InventoryText({201, 101, 301}));
    EXPECT_EQ(LogLines("Item Iron Helm removed successfully. Items count: 3"), 1);

    // Not in the list: logged, and neither the list nor the file changes.
    log.clear();
    // The log was cleared just before, so the zero count of saves below speaks of this call alone.
    store.Remove(It(802));
    EXPECT_EQ(LogLines("Item Broadsword not found in the inventory."), 1);
    EXPECT_EQ(LogLines("Inventory data saved successfully."), 0);
    EXPECT_EQ(ReadData(kInventory), InventoryText({201, 101, 301}));

    InventoryStore again;
    again.LoadInventory();
    EXPECT_EQ(Ids(again), (std::vector<int>{201, 101, 301}));
    EXPECT_EQ(LogLines("Inventory file found."), 1);
    EXPECT_EQ(LogLines("Inventory data loaded successfully."), 1);
}

TEST_F(InventoryStoreTest, AMissingInventoryFileLeavesTheListAndAMissingRecordIsEmpty) {
    InventoryStore store;
    // Both values are set in memory first to show how the two loads differ when there is no file:
    // LoadInventory leaves the list as it is, while LoadEquippedRecord empties the record and
    // returns false.
    store.Items = {&It(101)};
    store.equippedItems.ringItemId = "601";
    store.LoadInventory();
    EXPECT_FALSE(store.LoadEquippedRecord());
    EXPECT_EQ(Ids(store), std::vector<int>{101});
    EXPECT_EQ(store.equippedItems.ringItemId, "");
    EXPECT_EQ(LogLines("Inventory file not found."), 1);
    EXPECT_EQ(LogLines("Equipped items file not found."), 1);
    // Loading does not create the file; only a save does.
    EXPECT_FALSE(HasData(kInventory));
}

TEST_F(InventoryStoreTest, SavingTheEquippedItemsKeepsTheStoredIdsOfOtherSlots) {
    WriteData(kEquipped, R"({"ringItemId":"601","swordItemId":"801"})");
    InventoryStore store;
    ASSERT_TRUE(store.LoadEquippedRecord()) << "missing members read as empty";
    EXPECT_EQ(store.equippedItems.headItemId, "");
    EXPECT_EQ(LogLines("Head Item ID: "), 1);

    InventoryStore other;  // created with an empty record, as an entry's own manager
    other.equippedItems.headItemId = "101";
    // The save fills the gaps of the record in memory from the file: head 101 comes from memory,
    // ring 601 and sword 801 from what was stored.
    other.SaveEquippedItems();
    EXPECT_EQ(
        ReadData(kEquipped),
        R"({"headItemId":"101","armorItemId":"","bellItemId":"","shortItemId":"","yedItemId":"","ringItemId":"601","rjelItemId":"","swordItemId":"801"})");
    EXPECT_EQ(LogLines("Saved Head Item ID: 101"), 1);
    EXPECT_EQ(LogLines("Equipped items data saved successfully."), 1);

    // A later save of another slot merges again; a stored id is replaced only by a new one.
    other.equippedItems = {};
    // The head id in memory is now empty, which means "no change" to a save and not "take it off".
    // So 602 replaces 601 while head 101 stays in the file.
    other.equippedItems.ringItemId = "602";
    other.SaveEquippedItems();
    EXPECT_EQ(ReadData(kEquipped).find(R"("ringItemId":"602")") != std::string::npos, true);
    EXPECT_NE(ReadData(kEquipped).find(R"("headItemId":"101")"), std::string::npos);
    EXPECT_TRUE(other.IsItemEquipped(It(602)));
    EXPECT_FALSE(other.IsItemEquipped(It(101))) << "only what is in memory counts";
}

TEST_F(InventoryStoreTest, ClearingEmptiesTheStoredIdsAndDeletesTheInventoryFile) {
    WriteData(kInventory, InventoryText({101, 601}));
    WriteData(kEquipped, EquippedText("101", "601"));
    InventoryStore store;
    store.LoadInventory();
    // Since an ordinary save keeps stored ids where memory is empty, emptying the file needs this
    // call of its own, which writes all eight members as empty strings.
    store.ClearEquippedRecord();
    EXPECT_EQ(ReadData(kEquipped), EquippedText(""));
    store.DeleteInventoryFile();
    EXPECT_FALSE(HasData(kInventory));
    EXPECT_EQ(LogLines("Inventory file deleted."), 1);
    // Deleting a file that is not there is no error and only logs a line.
    store.DeleteInventoryFile();
    EXPECT_EQ(LogLines("No inventory file found to delete."), 1);
}

// An element this build does not know (a newer build's item, say) is left out of the list, so
// of the view and the totals, with a warning; but every save keeps it in the file, after the
// known items, so an older build never thins the file.
TEST_F(InventoryStoreTest, AnUnknownOrBadElementIsSkippedWithAWarningAndKeptInTheFile) {
    // Three elements are known ids: 101, 801 and 602. The other five give one warning each; "201"
    // is among them because an id must be a number, not text.
    WriteData(kInventory, R"({"items":[101,999999,"201",801,1e40,null,602,{"id":9,"v":2}]})");
    // The tail every later save must end with: the skipped elements in their file order, then the
    // closing brackets. 1e40 comes back as 1e+40, the same number in the JSON writer's own form.
    const std::string unknown = R"(999999,"201",1e+40,null,{"id":9,"v":2}]})";
    InventoryStore store;
    store.LoadInventory();
    EXPECT_EQ(Ids(store), (std::vector<int>{101, 801, 602}));
    EXPECT_EQ(log.count(ef::LogLevel::Warning), 5);
    EXPECT_TRUE(log.contains("999999", ef::LogLevel::Warning));
    EXPECT_EQ(log.count(ef::LogLevel::Error), 0);
    store.SaveInventory();
    EXPECT_EQ(ReadData(kInventory), R"({"items":[101,801,602,)" + unknown);
    store.Add(&It(201));
    store.Remove(It(101));
    // Adding 201 and removing 101 changes only the known part, 101, 801, 602 to 801, 602, 201; the
    // tail stays behind it.
    EXPECT_EQ(ReadData(kInventory), R"({"items":[801,602,201,)" + unknown);
    // A later run reads the same: the unknown elements stay through every load and save.
    InventoryStore next;
    next.LoadInventory();
    EXPECT_EQ(Ids(next), (std::vector<int>{801, 602, 201}));
    next.Add(&It(101));
    EXPECT_EQ(ReadData(kInventory), R"({"items":[801,602,201,101,)" + unknown);
}

TEST_F(InventoryStoreTest, AnUnusableFileIsKeptAsideAndReadAsMissing) {
    // What no store can read, and what only these two cannot.
    struct Bad {
        const char* what;
        std::string text;
    };
    std::vector<Bad> kBad;
    for (const auto& bad : ef::test::UnreadableFiles()) kBad.push_back({bad.what, bad.text});
    // These two are valid JSON of the wrong shape, so they get past the parser and have to be
    // caught when the members are read.
    kBad.push_back({"items not a list", R"({"items":101})"});
    kBad.push_back({"an id that is not text", R"({"headItemId":101})"});
    for (const char* file : {kInventory, kEquipped}) {
        for (const Bad& bad : kBad) {
            SCOPED_TRACE(std::string(file) + ": " + bad.what);
            for (const auto& name : data.names()) std::filesystem::remove(data / name);
            // An object with "items" but no ids is a fine (empty) equipped record.
            const bool badHere =
                std::string(file) == kInventory || std::string(bad.what) != "items not a list";
            // The other odd pairing needs no exception: {"headItemId":101} has no "items" list, so
            // it is unusable as an inventory too.
            if (!badHere) continue;
            WriteData(file, bad.text);
            log.clear();
            InventoryStore store;
            // Values in memory beforehand show that a bad file acts like a missing one: the list
            // survives the load and the record is emptied.
            store.Items = {&It(101)};
            store.equippedItems.bellItemId = "301";
            store.LoadInventory();
            // This is false in both halves of the loop: the equipped file is either the bad one or
            // absent.
            EXPECT_FALSE(store.LoadEquippedRecord());

            const auto moved = data.names(std::string(file) + ".corrupt-");
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadData(moved[0]), bad.text) << "kept as it was";
            // The 9 is the length of ".corrupt-", so for inventory.json the digits start at 14 + 9
            // = 23. What follows must be digits only.
            const std::string digits = moved[0].substr(std::string(file).size() + 9);
            EXPECT_FALSE(digits.empty());
            EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << moved[0];
            EXPECT_TRUE(log.contains((data / file).string(), ef::LogLevel::Error))
                << "the error names the file";
            EXPECT_EQ(Ids(store), std::vector<int>{101}) << "as if missing";
            EXPECT_EQ(store.equippedItems.bellItemId, "");

            // Saving now writes a new file and leaves the kept one alone.
            store.SaveInventory();
            store.equippedItems.bellItemId = "302";
            store.SaveEquippedItems();
            EXPECT_EQ(ReadData(kInventory), InventoryText({101}));
            EXPECT_NE(ReadData(kEquipped).find(R"("bellItemId":"302")"), std::string::npos);
            // Saving must not reuse or touch the file set aside, which is the only copy of the old
            // content.
            EXPECT_EQ(ReadData(moved[0]), bad.text);
        }
    }
}

TEST_F(InventoryStoreTest, ASpecialEntryInPlaceOfAFileIsKeptAsideWithoutWaiting) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no FIFOs nor threads to watch them with under node";
#endif
    for (const char* file : {kInventory, kEquipped}) {
        for (const ef::test::SpecialEntry& special : ef::test::SpecialEntries()) {
            SCOPED_TRACE(std::string(file) + ": " + special.what);
            // remove_all also clears a folder that has content, where plain remove would throw.
            for (const auto& name : data.names()) std::filesystem::remove_all(data / name);
            special.make(data / file);
            log.clear();
            // Starts as true so that the check below can only pass for the equipped file if the
            // load really ran and returned false.
            bool recordRead = true;
            // Opening some special entries, such as a FIFO with no writer, can block for ever. The
            // whole load and save sequence therefore runs under a watch, and the test stops here
            // if it does not end.
            ASSERT_TRUE(ef::test::EndsWithoutWaiting(data / file, [&] {
                InventoryStore store;
                store.LoadInventory();
                recordRead = store.LoadEquippedRecord();
                store.Add(&It(101));
                store.equippedItems.bellItemId = "302";
                store.SaveEquippedItems();
            }));
            EXPECT_FALSE(recordRead && std::string(file) == kEquipped);
            EXPECT_EQ(data.names(std::string(file) + ".corrupt-").size(), 1u) << "kept aside";
            // The save has put a regular file under the old name, now that the special entry has
            // been moved out of the way.
            EXPECT_EQ(ReadData(kInventory), InventoryText({101}));
            EXPECT_NE(ReadData(kEquipped).find(R"("bellItemId":"302")"), std::string::npos);
        }
    }
}

TEST_F(InventoryStoreTest, ADataFolderThatGoesMissingOrCannotBeWrittenLosesNoItem) {
    for (const ef::test::FolderTrouble& trouble : ef::test::FolderTroubles()) {
        SCOPED_TRACE(trouble.what);
        // Each trouble starts from a new, empty folder, so files of the round before cannot
        // satisfy the checks.
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directory(data.path);
        InventoryStore store;
        // Item 101 is saved while the folder is still good; 201 is added while it is not.
        store.Add(&It(101));
        trouble.make(data.path);
        log.clear();
        store.Add(&It(201));
        store.equippedItems.bellItemId = "302";
        store.SaveEquippedItems();
        // Compares two booleans: an error must be logged when saving cannot work under this
        // trouble, and none when it can.
        EXPECT_EQ(log.count(ef::LogLevel::Error) > 0, !trouble.saveWorks) << "a failed save says so";
        trouble.undo(data.path);
        // A save writes the full list from memory, so 201 reaches the file now even if its own
        // save failed. A failed save must therefore leave the list in memory alone.
        store.SaveInventory();
        store.SaveEquippedItems();
        EXPECT_EQ(ReadData(kInventory), InventoryText({101, 201}));
        EXPECT_NE(ReadData(kEquipped).find(R"("bellItemId":"302")"), std::string::npos);
    }
}

TEST_F(InventoryStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    // Every name it could be moved to is taken (for the next seconds): the move fails, so
    // saving must not replace the only copy.
    WriteData(kInventory, "garbage");
    ef::test::TakeEveryNameToMoveAsideTo(data / kInventory);
    InventoryStore store;
    store.LoadInventory();
    // Adding an item normally saves at once. Here the store has to remember that the unreadable
    // file is still in place and refuse, or the only copy would be replaced.
    store.Add(&It(101));
    EXPECT_EQ(ReadData(kInventory), "garbage");
    EXPECT_TRUE(log.contains("could not be moved aside", ef::LogLevel::Error));
    // Two separate errors are expected, one from the load whose move failed and one from the save
    // that was refused.
    EXPECT_TRUE(log.contains("not saving the inventory", ef::LogLevel::Error));
}

// Kills at random moments of a run of saves of both files: each time the store that starts next
// reads whole files, with every item saved before, and the session's start clears away what
// the killed save left.
TEST_F(InventoryStoreTest, RepeatedKillsWhileSavingNeverLeaveABrokenFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#endif
    const Item* helm = &It(101);
    // The fixed seed repeats the same sequence of random choices, though where a kill lands in a
    // save still depends on timing.
    std::mt19937 rng(15);
    // The files are not reset between trials, so the list keeps growing and each trial must find
    // at least what the last one left.
    std::size_t lastCount = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const int saves = 1 + static_cast<int>(rng() % 3);
        const KillOutcome k = KillWhileSaving(
            [&](int toParent) {
                InventoryStore store;
                store.LoadInventory();
                // The loop has no end of its own; the child runs until it is killed or can no
                // longer write to the parent.
                for (int round = 1;; ++round) {
                    // The byte is sent before the round's saves, so the parent counts rounds
                    // begun, not finished. _exit ends the child without destructors or exit
                    // handlers, which belong to the test process.
                    if (::write(toParent, "s", 1) != 1) ::_exit(3);
                    store.Add(helm);
                    store.equippedItems.headItemId = std::to_string(round);
                    store.SaveEquippedItems();
                }
            },
            saves, 3000, rng);
        ASSERT_EQ(k.started, saves);

        // Must come before the checks for ".tmp-" files below: a killed save may leave such a
        // file, and this call removes it.
        ef::RemoveStaleTemps(data.path);  // as the session does when it starts
        log.clear();
        InventoryStore store;
        store.LoadInventory();
        store.LoadEquippedRecord();
        // A torn file would show up here as a warning or an error, because the store reports
        // whatever it cannot read.
        ASSERT_EQ(log.count(ef::LogLevel::Warning) + log.count(ef::LogLevel::Error), 0)
            << log.lines().front().text;
        ASSERT_TRUE(data.names(std::string(kInventory) + ".corrupt-").empty());
        ASSERT_GE(store.Items.size(), lastCount) << "no saved item is lost";
        // The last round begun may have been cut off before its save, hence the + 1. With 5 items
        // before and 3 rounds begun, rounds 1 and 2 are complete, so at least 7 items must be
        // there: 7 + 1 >= 3 + 5. More is fine, as the child runs on until the kill.
        ASSERT_GE(store.Items.size() + 1, static_cast<std::size_t>(saves) + lastCount)
            << "every save begun before the last one is whole";
        for (const Item* item : store.Items) ASSERT_EQ(item, helm);
        lastCount = store.Items.size();
        EXPECT_TRUE(data.names(std::string(kInventory) + ".tmp-").empty());
        EXPECT_TRUE(data.names(std::string(kEquipped) + ".tmp-").empty());
    }
    // Guards against a run in which no save ever got through and the checks above passed on empty
    // lists.
    EXPECT_GT(lastCount, 0u);
}

TEST_F(InventoryStoreTest, MangledFilesAreReadOrKeptAsideNeverLost) {
    // Seeded mutations of good files: each one loads, or is moved aside whole; a save after it
    // never touches what was kept.
    const std::string good[] = {InventoryText({101, 202, 303, 404}), EquippedText("101", "601")};
    std::mt19937 rng(15);
    for (int round = 0; round < 300; ++round) {
        // Even rounds mangle the inventory file and odd ones the equipped file, 150 each.
        const bool inventory = round % 2 == 0;
        const char* file = inventory ? kInventory : kEquipped;
        std::string text = good[inventory ? 0 : 1];
        // One to three edits are made. The loop stops early once the text is empty, because the
        // modulo by its size would then divide by zero.
        for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0 && !text.empty(); --edits) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = static_cast<char>(rng() % 256);
                    break;
                case 1:
                    // Takes out one to four bytes; near the end erase removes just what is left.
                    text.erase(at, 1 + rng() % 4);
                    break;
                default:
                    // Cuts the text off at that place, like a file written only in part; at 0
                    // nothing remains.
                    text.resize(at);
                    break;
            }
        }
        SCOPED_TRACE(std::string(file) + ": " + text);
        for (const auto& name : data.names()) std::filesystem::remove(data / name);
        WriteData(file, text);
        log.clear();
        InventoryStore store;
        store.LoadInventory();
        store.LoadEquippedRecord();
        const auto moved = data.names(std::string(file) + ".corrupt-");
        ASSERT_LE(moved.size(), 1u);
        if (moved.empty()) {
            // A mutation can leave a readable file, for example by turning one digit of an id into
            // another. Warnings about unknown ids are allowed then, errors are not.
            EXPECT_EQ(log.count(ef::LogLevel::Error), 0);
        } else {
            // The comparison is byte for byte, so the file must have been moved and not written
            // anew from what could be parsed.
            EXPECT_EQ(ReadData(moved[0]), text);
        }
        store.SaveInventory();
        store.SaveEquippedItems();
        if (!moved.empty()) {
            EXPECT_EQ(ReadData(moved[0]), text);
        }
        InventoryStore again;
        again.LoadInventory();
        // Compares pointers, which works because both stores point at the same shipped
        // definitions.
        EXPECT_EQ(again.Items, store.Items) << "what was saved reads back";
    }
}
