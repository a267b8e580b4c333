// Runs every benchmark of this program (each times our queries and Bullet's side by side), then
// prints a table of the figures per case: our time and Bullet's per query, their ratio (below 1:
// ours is faster) and the share of queries answered the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto counter = [&run](const char* name) {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : double(found->second);
      };
      rows_.push_back({run.benchmark_name(), counter("ours_ns"), counter("bullet_ns"),
                       counter("ratio"), counter("same_answers")});
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %10s %10s %7s %7s\n", "case", "ours ns", "Bullet ns", "ratio", "same");
    for (const Row& r : rows_) {
      std::printf("%-24s %10.1f %10.1f %7.2f %7.3f\n", r.name.c_str(), r.ours, r.bullet, r.ratio,
                  r.same);
    }
  }

 private:
  struct Row {
    std::string name;
    double ours, bullet, ratio, same;
  };
  std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
