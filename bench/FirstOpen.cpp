#include "bench/FirstOpen.h"

#include "bench/ChildRun.h"
#include "bench/Repetitions.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <ctime>
#include <sstream>
#include <string_view>
#include <vector>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr std::string_view StepArgument = "--first-open=";
constexpr std::string_view FolderArgument = "--first-open-data=";

double ProcessCpuNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

std::string ArgumentValue(int argc, char** argv, std::string_view name)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view argument(argv[i]); argument.substr(0, name.size()) == name)
            return std::string(argument.substr(name.size()));
    return {};
}

// A picture read as the editor reads those of its preview: from a bitmap's bytes, through Qt's
// image readers.
QIcon ReadPicture()
{
    QImage drawn(16, 16, QImage::Format_RGB32);
    drawn.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawn.save(&buffer, "BMP");
    return QIcon(QPixmap::fromImage(QImage::fromData(bytes, "BMP")));
}

// What the editor has shown before a person opens a dialog: a window with a tree whose node shows
// a picture read from a file's bytes (the preview's are), an edit and a button, painted.
void ShowWindowBefore(QWidget& window)
{
    auto* layout = new QHBoxLayout(&window);
    auto* tree = new QTreeWidget(&window);
    auto* node = new QTreeWidgetItem({QStringLiteral("Ger\u00e4t")});
    node->setIcon(0, ReadPicture());
    tree->addTopLevelItem(node);
    layout->addWidget(tree);
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();
}

// The times of a row's repetitions, the figure's beside its floor's of the same repetition. A
// machine's speed can change for seconds at a time (a virtual machine's neighbours): the fastest of
// each side alone may then come from two different stretches, and their ratio says more of the
// machine than of the step. The row takes the repetition whose ratio is the median of all.
class TPairs {
public:
    // The wall and CPU times of the figure and of the floor in one repetition.
    void Take(const std::pair<double, double>& figure, const std::pair<double, double>& floor)
    {
        wall_.push_back({figure.first, floor.first});
        cpu_.push_back({figure.second, floor.second});
    }
    // Into the counters: the median pairs' times, by wall time and by CPU time.
    void Report(benchmark::State& state) const
    {
        const TPair wall = Median(wall_);
        const TPair cpu = Median(cpu_);
        state.counters["figure_ns"] = wall.Figure;
        state.counters["floor_ns"] = wall.Floor;
        state.counters["figure_cpu_ns"] = cpu.Figure;
        state.counters["floor_cpu_ns"] = cpu.Floor;
    }

private:
    struct TPair {
        double Figure = 0;
        double Floor = 0;
    };

    static TPair Median(std::vector<TPair> pairs)
    {
        if (pairs.empty())
            return {};
        const auto middle = pairs.begin() + static_cast<std::ptrdiff_t>(pairs.size() / 2);
        // a/b < c/d as a*d < c*b: the floors' times are positive.
        std::nth_element(pairs.begin(), middle, pairs.end(),
                         [](const TPair& a, const TPair& b) { return a.Figure * b.Floor < b.Figure * a.Floor; });
        return *middle;
    }

    std::vector<TPair> wall_;
    std::vector<TPair> cpu_;
};

// Keeps this thread, and the processes it starts meanwhile, on the one CPU it runs on; the
// thread's CPUs as they were again when it goes. On two CPUs a new process's first opening of a
// dialog ran in one of two speeds, figure and floor alike (Qt's pooled threads, which convert
// and scale the dialogs' pictures, meeting the main thread on the other CPU or not): 41 or 55 ms
// for the change dialog, 28 or 37 ms for its floor, at random per process; on one, 41 to 45 and
// 28 to 31 ms.
class TOneCpu {
public:
    TOneCpu()
    {
        kept_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        const int cpu = ::sched_getcpu();
        if (!kept_ || cpu < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~TOneCpu()
    {
        if (kept_)
            ::sched_setaffinity(0, sizeof before_, &before_);
    }
    TOneCpu(const TOneCpu&) = delete;
    TOneCpu& operator=(const TOneCpu&) = delete;

private:
    cpu_set_t before_{};
    bool kept_ = false;
};

} // namespace

std::optional<std::pair<double, double>> RunFirstStep(const std::string& step, const std::string& folder,
                                                      std::string& failure)
{
    std::vector<char> self(4096);
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        failure = "this program's path is unknown";
        return std::nullopt;
    }
    self[static_cast<std::size_t>(length)] = '\0';
    int output[2];
    if (::pipe(output) != 0) {
        failure = "no pipe for the first opening";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> settings{"QT_QPA_PLATFORM=offscreen"};
    const std::vector<char*> environment = ChildEnvironment(settings);
    std::string stepArgument = std::string(StepArgument) + step;
    std::string folderArgument = std::string(FolderArgument) + folder;
    char* arguments[] = {self.data(), stepArgument.data(), folderArgument.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self.data(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(output[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = "the first opening of " + step + " failed";
        return std::nullopt;
    }
    std::istringstream words(said);
    std::string word;
    double wall = 0;
    double cpu = 0;
    if (!(words >> word >> wall >> cpu) || word != "first-open") {
        failure = "the first opening of " + step + " said no times";
        return std::nullopt;
    }
    return std::make_pair(wall, cpu);
}

bool IsFirstOpenRun(int argc, char** argv)
{
    return !ArgumentValue(argc, argv, StepArgument).empty();
}

int RunFirstOpen(int argc, char** argv)
{
    const std::string name = ArgumentValue(argc, argv, StepArgument);
    const std::string folder = ArgumentValue(argc, argv, FolderArgument);
    std::optional<TFirstStep> step = GaDialogFirstStep(name, folder);
    if (!step)
        step = SelectionFirstStep(name, folder);
    if (!step)
        step = EndFloorFirstStep(name, folder);
    if (!step) {
        std::fprintf(stderr, "no first opening named %s\n", name.c_str());
        return 2;
    }
    QWidget before;
    ShowWindowBefore(before);
    const double cpuBefore = ProcessCpuNow();
    const auto start = std::chrono::steady_clock::now();
    if (!(*step)())
        return 1;
    const double wall = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessCpuNow() - cpuBefore;
    std::printf("first-open %.0f %.0f\n", wall, cpu);
    return 0;
}

void RunFirstOpenRow(benchmark::State& state, const std::string& step, const std::string& floorStep,
                     const std::string& folder)
{
    for (auto _ : state) {
        TPairs pairs;
        for (int repetition = 0; repetition < FirstOpenRepetitions; ++repetition) {
            std::string failure;
            const TOneCpu oneCpu;
            const auto figureTimes = RunFirstStep(step, folder, failure);
            const auto floorTimes = figureTimes ? RunFirstStep(floorStep, folder, failure) : std::nullopt;
            if (!floorTimes) {
                state.SkipWithError(failure.c_str());
                return;
            }
            pairs.Take(*figureTimes, *floorTimes);
        }
        pairs.Report(state);
    }
}

} // namespace bench
