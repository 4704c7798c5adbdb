// The host link's changes: one transaction begun at their first write, steps within them that are
// taken back alone, a failed write that takes all of them back at once, and writers that wait for
// one another instead of giving up; the judge the link asks before an outermost road commits.
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/HostRoad.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hosttest {
namespace {

using namespace std::chrono_literals;

class WholeChangesTest : public DemoProjectTest {
protected:
    WholeChangesTest() : ids_(AddObjects()) {}

    std::int64_t Query(const std::string& sql) const
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), sql);
        return query.Step() ? query.Int64(0) : -99;
    }
    std::int64_t Links() const { return Query("SELECT count(*) FROM sub_to_object"); }
    std::int64_t Addresses() const { return Query("SELECT count(*) FROM sub_group"); }

    // Whether another connection can write the project now, without waiting.
    bool OtherCanWrite() const
    {
        host::TProjectDatabase other(path_);
        sqlite3_busy_timeout(other.Sql().Handle(), 0);
        try {
            other.Sql().Execute("UPDATE project SET name = name");
        } catch (const host::E_Sql&) {
            return false;
        }
        return true;
    }

    TObjects ids_;
};

TEST_F(WholeChangesTest, AStepTakenBackLeavesTheWritesAroundIt)
{
    TEts2Cdi link(path_);
    const std::int64_t addresses = Addresses();
    {
        THostRoad road = BeginRoad(&link);
        EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "vorher"), 0);
        {
            THostRoad step = BeginRoad(&link);
            EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 2, "Schritt"), 0);
            step.Drop();
        }
        EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 3, "nachher"), 0);
        EXPECT_TRUE(road.Commit());
    }
    EXPECT_EQ(Addresses(), addresses + 2);
    EXPECT_EQ(Query("SELECT count(*) FROM sub_group WHERE name = 'Schritt'"), 0);
}

TEST_F(WholeChangesTest, AStepCommittedGoesWithTheRoadTakenBack)
{
    TEts2Cdi link(path_);
    const std::int64_t addresses = Addresses();
    {
        THostRoad road = BeginRoad(&link);
        {
            THostRoad step = BeginRoad(&link);
            EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 2, "Schritt"), 0);
            EXPECT_TRUE(step.Commit());
        }
        road.Drop();
    }
    EXPECT_EQ(Addresses(), addresses);
}

TEST_F(WholeChangesTest, ARefusedWriteTakesTheRoadBackAtOnceAndRefusesTheRest)
{
    TEts2Cdi link(path_);
    const std::int64_t addresses = Addresses();
    const std::int64_t links = Links();
    Execute("CREATE TRIGGER refused BEFORE INSERT ON sub_to_object BEGIN SELECT RAISE(ABORT, 'voll'); END");
    THostRoad road = BeginRoad(&link);
    EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "neu"), 0);
    {
        // The step's own answer is the failure; the road's commit fails with it.
        THostRoad step = BeginRoad(&link);
        EXPECT_EQ(link.CoLinkObjectToSubGroup(ids_.FlurTime, ids_.SubKuecheLight, 1, true, false, true),
                  CO_LINK_FAILED);
        EXPECT_FALSE(step.Commit());
    }
    // The project's own refusal is that write's: another may pass.
    EXPECT_FALSE(link.WritesRefused()) << link.WriteFailure();
    // Taken back already: nobody waits for the road to end, and nothing of it is left.
    EXPECT_FALSE(link.HoldsWriteLock());
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_EQ(Addresses(), addresses);
    // A later write of the road is refused, so it cannot stand on its own.
    EXPECT_EQ(link.CoCreateGroupAddress(ProjectId, 7, 1, 4, "danach"), -1);
    EXPECT_FALSE(road.Commit());
    EXPECT_EQ(Addresses(), addresses);
    EXPECT_EQ(Links(), links);
    // The next road is a road of its own.
    THostRoad next = BeginRoad(&link);
    EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 5, "später"), 0);
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(Addresses(), addresses + 1);
}

// The project is held from a road's first write on, not from its begin: what the road asks
// before it holds nothing.
TEST_F(WholeChangesTest, TheProjectIsHeldFromTheFirstWriteOnly)
{
    TEts2Cdi link(path_);
    THostRoad road = BeginRoad(&link);
    DAL_DEVICE device;
    EXPECT_EQ(link.DalGetDeviceData(DAL_GET_BY_ID, FlurDevice, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device), DAL_OK);
    EXPECT_FALSE(link.HoldsWriteLock());
    EXPECT_TRUE(OtherCanWrite()) << "a question before the first write";
    EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "neu"), 0);
    EXPECT_TRUE(link.HoldsWriteLock());
    EXPECT_FALSE(OtherCanWrite());
    EXPECT_TRUE(road.Commit());
    EXPECT_TRUE(OtherCanWrite());
}

// A read of the host's profile within a road is a read: it holds nothing, and once the road has
// written, it sees the road's own writes.
TEST_F(WholeChangesTest, AProfileReadWithinARoadTakesNoWriteLock)
{
    TEts2Cdi link(path_);
    THostRoad road = BeginRoad(&link);
    std::string value = "-";
    EXPECT_FALSE(link.GetProfileString("Talvo", "Schl\xFCssel", value));
    EXPECT_FALSE(link.HoldsWriteLock());
    EXPECT_TRUE(OtherCanWrite()) << "a read within a road";
    ASSERT_TRUE(link.SetProfileString("Talvo", "Schl\xFCssel", "neu"));
    ASSERT_TRUE(link.GetProfileString("Talvo", "Schl\xFCssel", value));
    EXPECT_EQ(value, "neu");
    EXPECT_TRUE(road.Commit());
}

// A step taken back whose first write opened the road leaves the road holding nothing.
TEST_F(WholeChangesTest, AStepTakenBackThatBeganTheWritesLeavesNothingHeld)
{
    TEts2Cdi link(path_);
    THostRoad road = BeginRoad(&link);
    {
        THostRoad step = BeginRoad(&link);
        EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "Schritt"), 0);
    }
    EXPECT_FALSE(link.HoldsWriteLock());
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_TRUE(road.Commit());
}

// Roads three deep: each level may write, then ends by its commit, by being dropped, or by a
// write the project refuses. The project holds exactly the writes of the levels committed all
// the way out, and each commit answers true only when its writes stand.
enum class TLevelEnd { Commit, Drop, Refused };

struct TLevel {
    bool Writes;
    TLevelEnd End;
};

struct TNest {
    const char* Name;
    TLevel Outer, Middle, Inner;
    const char* Stored; // the levels' names in the project, in order
};

class NestedRoads : public WholeChangesTest, public ::testing::WithParamInterface<TNest> {
protected:
    // The names of the levels' group addresses in the project, in the order of their sub groups.
    std::string Stored() const
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), "SELECT name FROM sub_group WHERE name LIKE 'Ebene %' ORDER BY name");
        std::string names;
        while (query.Step())
            names += (names.empty() ? "" : " ") + query.Text(0).substr(6);
        return names;
    }
};

TEST_P(NestedRoads, HoldExactlyTheWritesOfTheCommittedLevels)
{
    const TNest& nest = GetParam();
    Execute("CREATE TRIGGER refused BEFORE INSERT ON sub_group WHEN NEW.name = 'abgelehnt' "
            "BEGIN SELECT RAISE(ABORT, 'nein'); END");
    TEts2Cdi link(path_);
    bool failed = false; // a refused write fails every level open around it
    const auto write = [&](const TLevel& level, std::int16_t sub, const char* name) {
        if (level.Writes) {
            EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, sub, std::string("Ebene ") + name), 0) << name;
        }
    };
    const auto end = [&](THostRoad& road, const TLevel& level, const char* name) {
        switch (level.End) {
        case TLevelEnd::Drop:
            road.Drop();
            return;
        case TLevelEnd::Refused:
            EXPECT_EQ(link.CoCreateGroupAddress(ProjectId, 7, 2, 1, "abgelehnt"), -1);
            failed = true;
            break;
        case TLevelEnd::Commit:
            break;
        }
        EXPECT_EQ(road.Commit(), !failed) << "the commit of the " << name << " road";
    };
    THostRoad outer = BeginRoad(&link);
    write(nest.Outer, 1, "1");
    {
        THostRoad middle = BeginRoad(&link);
        write(nest.Middle, 2, "2");
        {
            THostRoad inner = BeginRoad(&link);
            write(nest.Inner, 3, "3");
            end(inner, nest.Inner, "inner");
        }
        end(middle, nest.Middle, "middle");
    }
    end(outer, nest.Outer, "outer");
    EXPECT_FALSE(link.HoldsWriteLock());
    EXPECT_EQ(Stored(), nest.Stored);
}

constexpr TLevelEnd Commit = TLevelEnd::Commit;
constexpr TLevelEnd Drop = TLevelEnd::Drop;
constexpr TLevelEnd Refused = TLevelEnd::Refused;

INSTANTIATE_TEST_SUITE_P(
    Depth3, NestedRoads,
    ::testing::Values(
        TNest{"AllCommitted", {true, Commit}, {true, Commit}, {true, Commit}, "1 2 3"},
        TNest{"EmptyMiddleDroppedAroundACommittedInner", {true, Commit}, {false, Drop}, {true, Commit}, "1"},
        TNest{"MiddleAndInnerDropped", {true, Commit}, {true, Drop}, {true, Drop}, "1"},
        TNest{"InnerDropped", {true, Commit}, {true, Commit}, {true, Drop}, "1 2"},
        TNest{"InnerDroppedThatOpenedTheWrites", {false, Commit}, {false, Commit}, {true, Drop}, ""},
        TNest{"OnlyTheMiddleWroteAndWasDropped", {false, Commit}, {true, Drop}, {true, Commit}, ""},
        TNest{"MiddleAndInnerDroppedOuterRefused", {true, Refused}, {true, Drop}, {true, Drop}, ""},
        TNest{"InnerRefused", {true, Commit}, {true, Commit}, {true, Refused}, ""},
        TNest{"OuterRefusedAfterCommittedSteps", {true, Refused}, {true, Commit}, {true, Commit}, ""}),
    [](const ::testing::TestParamInfo<TNest>& info) { return std::string(info.param.Name); });

// Another writer holds the project for a moment: each kind of write waits for it and succeeds.
class WaitedFor : public WholeChangesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WaitedFor, AWriteWaitsForAnotherWriterInsteadOfGivingUp)
{
    TEts2Cdi link(path_);
    const auto parameter = static_cast<std::int32_t>(Query("SELECT min(id) FROM device_parameter"));
    std::atomic<bool> holding = false;
    std::thread other([this, &holding] {
        host::TProjectDatabase project(path_);
        project.Sql().Execute("BEGIN IMMEDIATE");
        project.Sql().Execute("UPDATE project SET name = name");
        holding = true;
        std::this_thread::sleep_for(300ms);
        project.Sql().Execute("COMMIT");
    });
    while (!holding)
        std::this_thread::sleep_for(1ms);
    const std::string write = GetParam();
    bool written = false;
    if (write == "parameter")
        written = link.CoSetDeviceParameterValueLong(parameter, 0, false, false) != CO_PARAMETER_FAILED;
    else if (write == "link")
        written = link.CoLinkObjectToSubGroup(ids_.FlurTime, ids_.SubKuecheLight, 1, true, false, true) == CO_LINKED;
    else if (write == "road") {
        THostRoad road = BeginRoad(&link);
        written = link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "neu") > 0 && road.Commit();
    }
    other.join();
    EXPECT_TRUE(written) << link.WriteFailure();
}

INSTANTIATE_TEST_SUITE_P(Writes, WaitedFor, ::testing::Values("parameter", "link", "road"));

// A writer that never lets go is named when the link gives up.
TEST_F(WholeChangesTest, AWriteThatGivesUpNamesTheProgramHoldingTheProject)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK
            || sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE project SET name = name", nullptr, nullptr, nullptr)
                   != SQLITE_OK)
            ::_exit(1);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    TEts2Cdi link(path_);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "neu"), -1);
    const auto waited = std::chrono::steady_clock::now() - start;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_GE(waited, std::chrono::milliseconds(host::TProjectDatabase::BusyTimeoutMs - 500));
    EXPECT_NE(link.WriteFailure().find("(Prozess " + std::to_string(child) + ")"), std::string::npos)
        << link.WriteFailure();
    EXPECT_EQ(link.WriteFailure().find("nach 0 s"), std::string::npos) << link.WriteFailure();
    // Every write meets the lock: a run of writes stops at the first; one that passes later clears it.
    EXPECT_TRUE(link.WritesRefused());
    EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 2, "danach"), 0) << link.WriteFailure();
    EXPECT_FALSE(link.WritesRefused());
}

} // namespace
// --- The road judge ---

// A road judge that says what it was asked and refuses as told.
class ScriptedJudge final : public TRoadJudge {
public:
    void RoadBegins() override { Said += "begins "; }
    std::string RoadRefusal() override
    {
        Said += "asked ";
        return Refusal;
    }
    void RoadEnded(bool committed) override { Said += committed ? "committed" : "dropped"; }

    std::string Refusal;
    std::string Said;
};

struct JudgedRoad {
    const char* Name;
    bool Writes;
    const char* Refusal;
    bool InProject;
    const char* Said;
};

void PrintTo(const JudgedRoad& road, std::ostream* os)
{
    *os << road.Name;
}

class RoadJudgeTest : public DemoProjectTest, public ::testing::WithParamInterface<JudgedRoad> {
protected:
    std::int64_t Addresses() const
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), "SELECT count(*) FROM sub_group");
        return query.Step() ? query.Int64(0) : -99;
    }
};

// The outermost road is judged before it commits, whether it wrote or not; a step within it is
// not; a refusal takes the whole road back and says why.
TEST_P(RoadJudgeTest, TheOutermostRoadIsJudgedBeforeItCommits)
{
    const JudgedRoad& c = GetParam();
    TEts2Cdi link(path_);
    ScriptedJudge judge;
    judge.Refusal = c.Refusal;
    link.SetRoadJudge(&judge);
    const std::int64_t addresses = Addresses();
    bool committed = false;
    {
        THostRoad road = BeginRoad(&link);
        {
            THostRoad step = BeginRoad(&link);
            if (c.Writes) {
                EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "Schritt"), 0);
            }
            EXPECT_TRUE(step.Commit()) << "a step is not judged";
        }
        committed = road.Commit();
    }
    EXPECT_EQ(committed, std::string(c.Refusal).empty());
    EXPECT_EQ(link.RoadRefusal(), c.Refusal);
    EXPECT_EQ(Addresses(), addresses + (c.InProject ? 1 : 0));
    EXPECT_EQ(judge.Said, c.Said);
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadJudgeTest,
                         ::testing::Values(JudgedRoad{"Passed", true, "", true, "begins asked committed"},
                                           JudgedRoad{"Refused", true, "kaputt", false, "begins asked dropped"},
                                           JudgedRoad{"UnwrittenPassed", false, "", false, "begins asked committed"},
                                           JudgedRoad{"UnwrittenRefused", false, "kaputt", false,
                                                      "begins asked dropped"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoadJudgeTest, ARoadDroppedIsNotAskedAndEndsDropped)
{
    TEts2Cdi link(path_);
    ScriptedJudge judge;
    link.SetRoadJudge(&judge);
    {
        THostRoad road = BeginRoad(&link);
        EXPECT_GT(link.CoCreateGroupAddress(ProjectId, 7, 1, 1, "weg"), 0);
        road.Drop();
    }
    EXPECT_EQ(judge.Said, "begins dropped");
}

} // namespace hosttest
