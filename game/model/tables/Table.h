// The typed face of a table. A model derives from `MasterTable`, `UserTable` or `UserRecord`, names its table in a
// constructor defined in its source file, and adds its own lookups:
//
//     class AreasModel : public MasterTable<AreasModel, Dto::AreaDto> {
//     public:
//         AreasModel(); // : MasterTable(TableId::Areas) {}
//         const Rows& GetAreas(bool& isNewest) { return rows(isNewest); }
//         bool GetArea(unsigned id, bool& isNewest, Dto::AreaDto& out)
//         {
//             return copyRow(id, isNewest, out, "AreasModel::GetArea");
//         }
//     };
//
// Its row in the list of tables (game/records/TableId.h) names it. Indexes are kept up by the hooks of `TableModel`.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/tables/TableModel.h"
#include "game/records/Json.h"

#include <map>
#include <unordered_map>

namespace QVN::Model {

/// A table whose `Data` is a map from id to record, or a single record.
template <class Data>
class Table : public TableModel {
public:
    using Rows = Data;
    using Callback = std::function<void(const Data&)>;

    /// What is in memory now. Neither checks the revision nor fetches.
    const Data& rows() const { return _data; }

    /// What is in memory now; a stale table also starts its fetch.
    const Data& rows(bool& isNewest)
    {
        isNewest = refresh();
        return _data;
    }

    /// Calls back at once if the table is newest, else when it has become so. With `failed`, a failed fetch ends
    /// the wait.
    void rows(Callback callback, Failure failed = {})
    {
        whenNewest([this, callback = std::move(callback)] { callback(_data); }, std::move(failed));
    }

    /// Null if there is no such row. Neither checks the revision nor fetches.
    const auto* findRow(unsigned id) const
    {
        const auto found = _data.find(id);
        return found == _data.end() ? nullptr : &found->second;
    }

    int countRows(const auto& predicate) const
    {
        int count = 0;
        for (const auto& [id, row] : _data)
            count += predicate(row) ? 1 : 0;
        return count;
    }

protected:
    explicit Table(TableId id) : TableModel(id, IsKeyed ? Shape::Keyed : Shape::SingleRecord, &newBatch) {}

    /// Copies a row out as `rows(isNewest)` finds it. A miss leaves `out` alone and is logged under `lookup`.
    template <class Record>
    bool copyRow(unsigned id, bool& isNewest, Record& out, const char* lookup)
    {
        isNewest = refresh();
        const Record* row = findRow(id);
        if (row)
            out = *row;
        else
            logMissingRow(lookup, id, isNewest);
        return row != nullptr;
    }

    /// Like `copyRow`, but by reference, with a blank record for a miss.
    const auto& rowOrBlank(unsigned id, bool& isNewest, const char* lookup)
    {
        static const typename Data::mapped_type blank;
        isNewest = refresh();
        const auto* row = findRow(id);
        if (!row)
            logMissingRow(lookup, id, isNewest);
        return row ? *row : blank;
    }

    /// Adds to `out` the rows of `rows(isNewest)` whose `member` has that value.
    template <class Record>
    void copyRowsWhere(uint32_t Record::*member, unsigned value, bool& isNewest, std::map<unsigned, Record>& out)
    {
        for (const auto& [id, row] : rows(isNewest)) {
            if (row.*member == value)
                out[id] = row;
        }
    }

private:
    static constexpr bool IsKeyed = requires { typename Data::mapped_type; };

    class KeyedBatch final : public RowBatch {
    public:
        explicit KeyedBatch(Data& target) : _target(target) {}

        std::optional<uint32_t> add(const rapidjson::Value& row, std::optional<uint32_t> id) override
        {
            typename Data::mapped_type record;
            Dto::LoadValue(record, row);
            if (!id)
                id = record.id;
            if (id)
                _rows[*id] = std::move(record);
            return id;
        }

        void publish(const std::vector<uint32_t>& deleted) override
        {
            if (_target.empty())
                _target.swap(_rows);
            for (auto& [id, record] : _rows)
                _target[id] = std::move(record);
            for (const uint32_t id : deleted)
                _target.erase(id);
        }

        void clearPublished() override { _target.clear(); }

    private:
        Data& _target;
        Data _rows;
    };

    /// A single record is loaded in place, so that the keys which a row leaves out keep their values.
    class RecordBatch final : public RowBatch {
    public:
        explicit RecordBatch(Data& target) : _target(target) {}

        std::optional<uint32_t> add(const rapidjson::Value& row, std::optional<uint32_t>) override
        {
            _row = copyOf(row);
            Data record;
            Dto::LoadValue(record, row);
            return record.id;
        }

        std::string merge(const rapidjson::Value& stored, const rapidjson::Value& row) const override
        {
            Data record;
            Dto::LoadValue(record, stored);
            Dto::LoadValue(record, row);
            return Dto::ToJson(record);
        }

        void publish(const std::vector<uint32_t>&) override
        {
            if (_row)
                Dto::LoadValue(_target, *_row);
        }

        void clearPublished() override { _target = Data(); }

    private:
        Data& _target;
        std::shared_ptr<const rapidjson::Value> _row;
    };

    static std::unique_ptr<RowBatch> newBatch(TableModel& model)
    {
        using Batch = std::conditional_t<IsKeyed, KeyedBatch, RecordBatch>;
        return std::unique_ptr<RowBatch>(new Batch(static_cast<Table&>(model)._data));
    }

    Data _data;
};

template <class Record>
using RowsById = std::unordered_map<unsigned, Record>;
template <class Record>
using OrderedRowsById = std::map<unsigned, Record>;

template <class Model, class Record, class Container = RowsById<Record>>
class MasterTable : public QVN::Helper::Singleton<Model>, public Table<Container> {
protected:
    using Table<Container>::Table;
};

template <class Model, class Record>
class UserTable : public QVN::Helper::Singleton<Model>, public Table<RowsById<Record>> {
protected:
    using Table<RowsById<Record>>::Table;
};

/// One of the player's tables that has a single row.
template <class Model, class Record>
class UserRecord : public QVN::Helper::Singleton<Model>, public Table<Record> {
protected:
    using Table<Record>::Table;
};

} // namespace QVN::Model
