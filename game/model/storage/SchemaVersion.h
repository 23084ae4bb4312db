// The table in which a local store keeps the versions of its schema.
#pragma once

namespace QVN::Model::SchemaVersion {

inline constexpr const char* CreateQuery = "CREATE TABLE IF NOT EXISTS db_version (version INTEGER PRIMARY KEY);";
inline constexpr const char* SelectQuery = "SELECT max(version) FROM db_version;";
inline constexpr const char* InsertQuery = "INSERT OR REPLACE INTO db_version VALUES (:1);";

} // namespace QVN::Model::SchemaVersion
