// validate: checks the shipped catalogue, dictionary and backgrounds as the game reads them,
// prints a summary, and exits 1 with one line per problem when any rule is broken.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "tools/validate/CatalogueValidator.h"

int main(int argc, char** argv) {
  CLI::App app{"Validates the level catalogue, the dictionary and the background pictures."};
  std::filesystem::path assets = "assets";
  app.add_option("--assets", assets, "the game's assets folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  const auto report = Quorlane::Tools::CatalogueValidator::Validate(assets);
  if (!report.Themes.empty())
    Quorlane::Tools::CatalogueValidator::PrintSummary(report, std::cout);
  Quorlane::Tools::CatalogueValidator::PrintProblems(report, std::cout);
  if (!report.Passed()) {
    std::cout << report.Problems.size() << " problems\n";
    return 1;
  }
  std::cout << "all checks pass\n";
  return 0;
}
