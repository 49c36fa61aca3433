// Reads the JSON files the benchmark executables wrote and prints one table: each target,
// its figure, the floor or ratio it is judged by, and whether it passes. Rows whose
// benchmark is not built yet print as such instead of a figure.
//
//   bench_report RESULTS.json...
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

class Results {
 public:
  void Add(const Json& file) {
    // Keyed by the function's name, with "_median" and the like for aggregates:
    // "BM_StartUp/iterations:1/repeats:15/manual_time_median" is "BM_StartUp_median".
    for (const Json& run : file.value("benchmarks", Json::array())) {
      const std::string name = run.value("run_name", run.value("name", std::string()));
      std::string key = name.substr(0, name.find('/'));
      if (run.value("run_type", std::string()) == "aggregate")
        key.append("_").append(run.value("aggregate_name", std::string()));
      runs[key] = run;
    }
  }

  const Json* Find(const std::string& name) const {
    const auto it = runs.find(name);
    return it == runs.end() || it->second.value("error_occurred", false) ? nullptr : &it->second;
  }

  // Wall time of one iteration, in seconds.
  std::optional<double> Seconds(const std::string& name) const {
    const Json* run = Find(name);
    if (!run || !run->contains("real_time"))
      return std::nullopt;
    static const std::map<std::string, double> scale{
        {"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};
    return run->at("real_time").get<double>() * scale.at(run->value("time_unit", "ns"));
  }

  std::optional<double> Counter(const std::string& name, const std::string& counter) const {
    const Json* run = Find(name);
    if (!run || !run->contains(counter))
      return std::nullopt;
    return run->at(counter).get<double>();
  }

 private:
  std::map<std::string, Json> runs;
};

struct Row {
  std::string What;
  std::string Figure;
  std::string Floor;
  std::string Target;
  std::string Verdict;
};

std::string Time(double seconds) {
  if (seconds < 1e-6)
    return fmt::format("{:.1f} ns", seconds * 1e9);
  if (seconds < 1e-3)
    return fmt::format("{:.1f} µs", seconds * 1e6);
  return fmt::format("{:.2f} ms", seconds * 1e3);
}

// PASS, or FAIL with how far the figure is from its limit.
std::string Verdict(double figure, double limit) {
  if (figure <= limit)
    return "PASS";
  return limit > 0 ? fmt::format("FAIL (by {:.0f} %)", (figure / limit - 1.0) * 100.0)
                   : fmt::format("FAIL ({:g} over)", figure - limit);
}

Row Missing(std::string what, std::string target, std::string why) {
  return {std::move(what), why, "", std::move(target), "not measured"};
}

Row Ratio(const Results& r, std::string what, const std::string& measured, const std::string& floor,
          std::string floorName, double limit) {
  const auto a = r.Seconds(measured);
  const auto b = r.Seconds(floor);
  const std::string target = fmt::format("≤ {:g} × {}", limit, floorName);
  if (!a || !b)
    return Missing(std::move(what), target, "benchmark missing or failed");
  const double ratio = *a / *b;
  return {std::move(what), Time(*a), fmt::format("{} {}, {:.2f} ×", floorName, Time(*b), ratio),
          target, Verdict(ratio, limit)};
}

// The worst busiest frame with its saves on the disk, judged against the worst frame's own
// work (the data folder in memory, the worst frame of a typical run) measured beside it:
// the writer thread flushes the save, so the disk must not show in the frame. Beside it,
// how many frames passed 0.5 ms here, in memory (what the machine's own preemption does)
// and with each frame waiting for the disk.
Row WorstFrame(const Results& r, double worstMicros) {
  const std::string target = "≤ 0.5 ms, ≤ 3 × frame work";
  const auto own = r.Counter("BM_BusiestFrameInMemory", "run_worst_median_us");
  if (!own || *own <= 0.0)
    return Missing("busiest frame, worst", target, "in-memory benchmark missing");
  const double ratio = worstMicros / *own;
  std::string floor = fmt::format("frame work {}, {:.2f} ×", Time(*own * 1e-6), ratio);
  const auto over = [&r](const char* name) {
    return r.Counter(name, "frames_over_500us").value_or(NAN);
  };
  floor += fmt::format("; frames over 0.5 ms: {:g}, in memory {:g}", over("BM_BusiestFrame"),
                       over("BM_BusiestFrameInMemory"));
  if (const auto ownWorst = r.Counter("BM_BusiestFrameInMemory", "worst_us"))
    floor += fmt::format(" (worst {})", Time(*ownWorst * 1e-6));
  if (const auto awaited = r.Counter("BM_BusiestFrameAwaitingTheDisk", "worst_us")) {
    floor += fmt::format(", awaiting the disk {:g} (worst {})",
                         over("BM_BusiestFrameAwaitingTheDisk"), Time(*awaited * 1e-6));
  }
  const std::string verdict =
      worstMicros > 500.0 ? Verdict(worstMicros, 500.0) : Verdict(ratio, 3.0);
  return {"busiest frame, worst", Time(worstMicros * 1e-6), floor, target, verdict};
}

// A lookup's time against the 60 ns line, and any allocation it made.
Row Lookup(const Results& r, const std::string& what, const std::string& name) {
  const std::string target = "≤ 60 ns, 0 allocations";
  const auto each = r.Seconds(name);
  if (!each)
    return Missing(what, target, "benchmark missing");
  const double allocs = r.Counter(name, "allocs/iter").value_or(NAN);
  const bool pass = *each <= 60e-9 && allocs == 0.0;
  return {what, Time(*each), fmt::format("{:g} allocations", allocs), target,
          pass ? "PASS" : (allocs != 0.0 ? "FAIL (allocates)" : Verdict(*each, 60e-9))};
}

std::vector<Row> Rows(const Results& r) {
  std::vector<Row> rows;
  rows.push_back(Ratio(r, "catalogue load, shipped", "BM_LevelManagerLoad",
                       "BM_CatalogueSimdjsonParse", "simdjson", 2.0));
  rows.push_back(Ratio(r, "catalogue load, 20,000 levels", "BM_LevelManagerLoadGenerated",
                       "BM_CatalogueSimdjsonParseGenerated", "simdjson", 2.0));
  rows.push_back(Ratio(r, "dictionary load", "BM_DictionaryLoad", "BM_DictionaryReadAndSplit",
                       "read+split", 2.0));

  rows.push_back(Lookup(r, "dictionary lookup", "BM_DictionaryLookup"));
  rows.push_back(Lookup(r, "dictionary lookup, largest runs", "BM_DictionaryLookupLargestRuns"));

  const auto save = r.Counter("BM_SaveBesidePlainWrite", "save_us");
  const auto plain = r.Counter("BM_SaveBesidePlainWrite", "plain_us");
  if (save && plain) {
    const double ratio = *save / *plain;
    rows.push_back({"save, 10 × 10 level, flushed", Time(*save * 1e-6),
                    fmt::format("plain syscalls {}, {:.2f} ×", Time(*plain * 1e-6), ratio),
                    "≤ 1.3 × plain", Verdict(ratio, 1.3)});
  } else {
    rows.push_back(Missing("save, 10 × 10 level, flushed", "≤ 1.3 × plain", "benchmark missing"));
  }

  if (const auto start = r.Seconds("BM_StartUp_median")) {
    rows.push_back(
        {"start-up, headless (median of 15)", Time(*start), "", "≤ 100 ms", Verdict(*start, 0.1)});
  } else {
    rows.push_back(Missing("start-up, headless", "≤ 100 ms", "benchmark missing"));
  }

  const auto median = r.Counter("BM_BusiestFrame", "median_us");
  const auto worst = r.Counter("BM_BusiestFrame", "worst_us");
  const auto allocs = r.Counter("BM_BusiestFrame", "steady_allocs_worst");
  if (median && worst && allocs) {
    const auto frames = r.Counter("BM_BusiestFrame", "frames").value_or(0);
    const auto steady = r.Counter("BM_BusiestFrame", "steady_frames").value_or(0);
    const auto allocating = r.Counter("BM_BusiestFrame", "steady_frames_allocating").value_or(0);
    rows.push_back({"busiest frame, median", Time(*median * 1e-6),
                    fmt::format("{:g} frames", frames), "≤ 0.2 ms", Verdict(*median, 200.0)});
    rows.push_back(WorstFrame(r, *worst));
    // Steady frames only advance what is running; frames that start a tween, a sound or a
    // dialog may allocate.
    rows.push_back({"busiest frame, allocations",
                    fmt::format("{:g} in the worst steady frame", *allocs),
                    fmt::format("{:g} of {:g} steady frames allocate", allocating, steady),
                    "0 in steady playback", *allocs == 0.0 ? "PASS" : "FAIL (allocates)"});
  } else {
    rows.push_back(
        Missing("busiest frame", "median ≤ 0.2 ms, worst ≤ 0.5 ms", "benchmark missing"));
  }

  if (const auto draw = r.Seconds("BM_DrawBusiestFrame")) {
    rows.push_back(
        {"drawing, 1080 × 1920 software", Time(*draw), "", "≤ 8 ms", Verdict(*draw, 8e-3)});
  } else {
    rows.push_back(
        Missing("drawing, 1080 × 1920 software", "≤ 8 ms", "not measured (see bench_scene.txt)"));
  }
  const auto samePicture = r.Counter("BM_LevelChange", "worst_same_picture_us");
  const auto newPicture = r.Counter("BM_LevelChange", "worst_new_picture_us");
  if (samePicture && newPicture) {
    // A change that keeps the set's picture decodes none, so it must not cost what one that
    // decodes a new picture does.
    rows.push_back({"level change, worst frame", Time(*samePicture * 1e-6),
                    fmt::format("new picture {}", Time(*newPicture * 1e-6)),
                    "same picture ≤ new picture",
                    *samePicture <= *newPicture ? "PASS" : "FAIL (decodes again?)"});
  } else {
    rows.push_back(
        Missing("level change, worst frame", "same picture ≤ new picture", "benchmark missing"));
  }

  if (const auto idle = r.Counter("BM_IdleHomeScreen", "cpu_s")) {
    rows.push_back({"idle, 10 s at home under Xvfb", fmt::format("{:.3f} s CPU", *idle), "",
                    "≤ 0.1 s", Verdict(*idle, 0.1)});
  } else {
    // Skipped without xvfb-run or the game binary; the reason is in the benchmark's output.
    rows.push_back(Missing("idle, 10 s at home under Xvfb", "≤ 0.1 s",
                           "not measured (see bench_session.txt)"));
  }

  const auto first = r.Counter("BM_WindowStartUp", "first_frame_s");
  const auto blankFirst = r.Counter("BM_WindowStartUp", "blank_first_frame_s");
  const auto peak = r.Counter("BM_WindowStartUp", "peak_MiB");
  const auto blankPeak = r.Counter("BM_WindowStartUp", "blank_peak_MiB");
  if (first && blankFirst && peak && blankPeak && *blankFirst > 0 && *blankPeak > 0) {
    rows.push_back(
        {"window, first frame under Xvfb", Time(*first),
         fmt::format("blank window {}, {:.2f} ×", Time(*blankFirst), *first / *blankFirst),
         "≤ 1.5 × blank", Verdict(*first / *blankFirst, 1.5)});
    rows.push_back(
        {"window, peak memory, 60 frames", fmt::format("{:.1f} MiB", *peak),
         fmt::format("blank window {:.1f} MiB, {:.2f} ×", *blankPeak, *peak / *blankPeak),
         "≤ 1.3 × blank", Verdict(*peak / *blankPeak, 1.3)});
  } else {
    // Skipped without Xvfb or in the smoke run; the reason is in the benchmark's output.
    rows.push_back(Missing("window, first frame and memory under Xvfb", "≤ 1.5 ×, ≤ 1.3 × blank",
                           "not measured (see bench_session.txt)"));
  }

  if (const auto peak = r.Counter("BM_TwentyLevelSession", "peak_MiB")) {
    rows.push_back({"memory, 20 levels headless", fmt::format("{:.1f} MiB", *peak), "peak RSS",
                    "≤ 60 MiB", Verdict(*peak, 60.0)});
  } else {
    rows.push_back(Missing("memory, 20 levels headless", "≤ 60 MiB", "benchmark missing"));
  }
  return rows;
}

// Display width: every byte but UTF-8 continuation bytes is one column.
std::size_t Width(const std::string& text) {
  std::size_t width = 0;
  for (unsigned char c : text)
    width += (c & 0xC0) != 0x80;
  return width;
}

void Print(const std::vector<Row>& rows) {
  const std::vector<std::string> head{"what", "figure", "floor / ratio", "target", "verdict"};
  std::vector<std::size_t> widths;
  for (const auto& h : head)
    widths.push_back(Width(h));
  const auto cells = [](const Row& row) {
    return std::vector<std::string>{row.What, row.Figure, row.Floor, row.Target, row.Verdict};
  };
  for (const Row& row : rows) {
    const auto c = cells(row);
    for (std::size_t i = 0; i < c.size(); ++i)
      widths[i] = std::max(widths[i], Width(c[i]));
  }
  const auto line = [&](const std::vector<std::string>& c) {
    std::string out = "|";
    for (std::size_t i = 0; i < c.size(); ++i)
      out += " " + c[i] + std::string(widths[i] - Width(c[i]), ' ') + " |";
    std::cout << out << '\n';
  };
  line(head);
  std::vector<std::string> rule;
  for (std::size_t w : widths)
    rule.push_back(std::string(w, '-'));
  line(rule);
  for (const Row& row : rows)
    line(cells(row));
}

}  // namespace

int main(int argc, char** argv) {
  Results results;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::cerr << "bench_report: cannot read " << argv[i] << '\n';
      continue;
    }
    try {
      results.Add(Json::parse(in));
    } catch (const Json::exception& e) {
      std::cerr << "bench_report: " << argv[i] << " is not a benchmark result: " << e.what()
                << '\n';
    }
  }
  const auto rows = Rows(results);
  Print(rows);
  for (const Row& row : rows) {
    if (row.Verdict.rfind("FAIL", 0) == 0)
      return 1;
  }
  return 0;
}
