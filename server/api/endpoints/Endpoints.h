// Each source of this folder holds one feature's endpoints, and ends with the function that lists their paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server::api {

class Call;
class Database;
class Masters;
class Router;

void addEndpoints(Router& router);

void addAccountEndpoints(Router& router);
void addEquipmentEndpoints(Router& router);
void addGachaEndpoints(Router& router);
void addHomeEndpoints(Router& router);
void addHunterEndpoints(Router& router);
void addQuestEndpoints(Router& router);
void addRewardEndpoints(Router& router);
void addServiceEndpoints(Router& router);
void addShopEndpoints(Router& router);
void addSyncEndpoints(Router& router);
void addSynthesisEndpoints(Router& router);
void addTrainingEndpoints(Router& router);

/// Not part of addEndpoints().
void addTestEndpoints(Router& router);

/// Writes the answer's text with the revision of every table that the caller keeps as its last members, and notes
/// where their list lies in it (`Call::ownReportAt`). Nothing may be added to the answer afterwards.
void reportRevisions(Call& call);
/// That list of the figures that it reports, in its order; throws std::runtime_error for more than there are tables.
std::string ownReportOf(std::span<const uint64_t> reported);
/// What the report writes between that list and the masters' part.
const std::string& betweenReports();
/// The masters' part of that report as the served tables stand: the same text in every answer until they change.
std::shared_ptr<const std::string> mastersReport(const Masters& masters);
/// The store's revisions of the caller's own tables, in the order that a report lists them, and last that of the
/// table that tells whether its day is begun: a read takes them in one query as it begins, as nothing that it does
/// changes them.
std::vector<uint64_t> ownRevisionsOf(Database& database, uint32_t callerId);

} // namespace server::api
