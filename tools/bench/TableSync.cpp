// What a table's difference costs, from the reply's text to rows in memory and on disk.
//
// Each is timed as the work of this thread, as the frames are: the wait for the disk, which both take alike, and the
// time that a busy machine gives to others moved the wall-clock ratios by a quarter beside a build. A busy machine also
// runs the same work at times at half its speed, for a while, so that the rounds are many and only those in which both
// ran near their best count (see bench::ratioOf); the best of each side over fifteen rounds read 1.20 to 1.71. The
// growth's large side takes over half a second a round, and of seven rounds too few had both sides near their best:
// it read 9.41 to 10.9 so.

#include "game/model/GlobalContext.h"
#include "game/model/storage/JsonText.h"
#include "game/model/tables/user/InventoryModels.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

namespace {

using namespace QVN::Model;

constexpr uint32_t RowCount = 20'000;

std::string differenceOf(uint32_t rowCount)
{
    std::vector<Dto::HunterEquipDto> rows(rowCount);
    for (uint32_t index = 0; index < rowCount; ++index) {
        rows[index].id = index + 1;
        rows[index].equip_id = 10'000 + index % 500;
        rows[index].exp = index * 37;
        rows[index].created_at = 1'700'000'000 + index;
    }
    return '[' + Dto::JsonObject().add("table", "hunter_equips").add("revision", 1).add("updated", rows).text() + ']';
}

double timeToApply(const std::string& difference, size_t rowCount)
{
    HunterEquipsModel& table = *HunterEquipsModel::getInstance();
    table.Erase();
    const double seconds = bench::workOf([&] {
        rapidjson::Document document;
        parseJson(difference, document);
        table.ReceiveDiffData(document);
    });
    if (table.rows().size() != rowCount)
        throw std::runtime_error("the difference was not applied");
    return seconds;
}

/// The least that any client must do: parse, and store each row's text in one transaction.
double timeToParseAndInsert(const std::string& difference, const std::string& file)
{
    std::filesystem::remove(file);
    sqlite3* database = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "CREATE TABLE datas (id INTEGER PRIMARY KEY, json TEXT);", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO datas VALUES (:1, :2)", -1, &insert, nullptr);

    const double seconds = bench::workOf([&] {
        rapidjson::Document document;
        document.Parse(difference.c_str());
        sqlite3_exec(database, "BEGIN;", nullptr, nullptr, nullptr);
        rapidjson::StringBuffer text;
        for (const auto& row : document[0]["updated"].GetArray()) {
            text.Clear();
            rapidjson::Writer writer(text);
            row.Accept(writer);
            sqlite3_bind_int64(insert, 1, row["id"].GetUint());
            sqlite3_bind_text(insert, 2, text.GetString(), static_cast<int>(text.GetSize()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(database, "COMMIT;", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(insert);
    sqlite3_close(database);
    return seconds;
}

const bench::Figure tableSync("table_sync", 1.5, [] {
    const drive::ScratchFolder folder;
    context().system.configure(folder.path);
    const std::string difference = differenceOf(RowCount);
    return bench::ratioOf([&] { return timeToApply(difference, RowCount); },
                          [&] { return timeToParseAndInsert(difference, folder.path + "bare.data"); }, 21);
});

const bench::Figure tableGrowth("table_growth", 11, [] {
    const drive::ScratchFolder folder;
    context().system.configure(folder.path);
    const std::string small = differenceOf(RowCount);
    const std::string large = differenceOf(10 * RowCount);
    return bench::ratioOf([&] { return timeToApply(large, 10 * RowCount); },
                          [&] { return timeToApply(small, RowCount); }, 15);
});

} // namespace
