// An import of a backup from the pasteboard: the document read and checked whole, then put
// in force by a replace through the store, which writes and saves every list it changes.
// The backup holds the three lists the first read reads (FirstReadBench.cpp), so the two
// compare as many entries; the store starts each pass empty, so every list is written.
//
// The floor does what any import of the same document must, each step the cheapest correct
// way: the lists are in the text alone, so Foundation's parser reads it (objc::jsonValue: on
// GNUstep, whose parser takes more than JSON, the text is also checked to be JSON, as any
// import there must check it to refuse what the device refuses); every entry must be
// known to be a string and be read once, as putting a list in force reads each name at the
// least (CheapestNameReader); the three arrays the parser made are set in the defaults as
// they are, and saved as every change must be, known to be stored (objc::defaultsSaved:
// synchronized and, on GNUstep, the file read back), since an import the next launch could
// lose would lose what the user chose. Both start from the same defaults: the lists empty.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <span>
#include <utility>

#include "BenchHost.hpp"
#include "CheapestRead.hpp"
#include "Figures.hpp"
#include "Velmute/backup/BackupDocument.hpp"
#include "Velmute/backup/SettingsBackupStore.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

// Empties the three lists in force (the application domain then shadows whatever the
// registration domain holds), so the next import writes all of them.
void emptyLists(velmute::VelmuteConfig& config) {
  const objc::AutoreleasePool pool;
  const objc::StrongRef none = objc::makeMutableArray(0);
  velmute::VelmuteConfig::SettingsChange change;
  change.memberList = change.roomList = change.userList = none.get();
  config.changeSettings(change);
}

// The backup of the benchmark's lists of `entries` names, the three list switches on, as an
// export writes it; nil where it could not be written.
objc::StrongRef backupText(std::size_t entries) {
  const Lists& lists = listsOf(entries);
  velmute::SettingsBackup backup;
  backup.memberStageOn = backup.roomStageOn = backup.privateStageOn = true;
  backup.members = lists.members;
  backup.rooms = lists.rooms;
  backup.users = lists.users;
  return velmute::backup::documentText(backup);
}

// Leaves the defaults as a pass found them, whatever an import stored there.
void forgetImport(std::unique_ptr<velmute::VelmuteConfig> config) {
  emptyLists(*config);
  config.reset();
  const objc::AutoreleasePool pool;
  for (id key : {velmute::keys::memberList(), velmute::keys::roomList(), velmute::keys::userList(),
                 velmute::keys::memberStage(), velmute::keys::roomStage(), velmute::keys::privateStage()}) {
    objc::defaultsRemove(key);
  }
  objc::defaultsSynchronize();
}

void importBackup(benchmark::State& state, std::size_t entries) {
  const objc::StrongRef text = backupText(entries);
  if (!text) {
    state.SkipWithError("the backup could not be written");
    return;
  }
  auto config = std::make_unique<velmute::VelmuteConfig>();
  bool tookAll = true;
  for (auto _ : state) {
    emptyLists(*config);
    const auto start = std::chrono::steady_clock::now();
    {
      const objc::AutoreleasePool pool;
      velmute::backup::ReadDocument read = velmute::backup::readDocument(text.get());
      if (read.settings) {
        velmute::backup::storeSettings(*config, *read.settings);
      }
      tookAll = tookAll && read.settings.has_value();
    }
    const auto end = std::chrono::steady_clock::now();
    tookAll = tookAll && config->settings()->userList->count() == entries;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  forgetImport(std::move(config));
  if (!tookAll) {
    state.SkipWithError("the import did not take the whole backup");
  }
}

void importFloor(benchmark::State& state, std::size_t entries) {
  const objc::StrongRef text = backupText(entries);
  if (!text) {
    state.SkipWithError("the backup could not be written");
    return;
  }
  auto config = std::make_unique<velmute::VelmuteConfig>();
  struct Field {
    const char* name;
    id key;
  };
  const std::array<Field, 3> fields{{{"rooms", velmute::keys::roomList()},
                                     {"users", velmute::keys::userList()},
                                     {"members", velmute::keys::memberList()}}};
  bool tookAll = true;
  for (auto _ : state) {
    emptyLists(*config);
    const auto start = std::chrono::steady_clock::now();
    {
      const objc::AutoreleasePool pool;
      const objc::StrongRef document = objc::jsonValue(text.get());
      std::array<objc::WrittenValue, 3> written{};
      CheapestNameReader reader;
      for (std::size_t i = 0; i < written.size(); ++i) {
        id list = objc::objectForKey(document.get(), objc::makeString(fields.at(i).name));
        objc::forEach(list, [&](id entry) {
          tookAll = tookAll && objc::isString(entry);
          benchmark::DoNotOptimize(reader.read(entry).size());
        });
        objc::defaultsSetObject(fields.at(i).key, list);
        written.at(i) = objc::WrittenValue{fields.at(i).key, list, false};
      }
      tookAll = objc::defaultsSaved(std::span(written)) && tookAll;
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  forgetImport(std::move(config));
  if (!tookAll) {
    state.SkipWithError("the floor did not store the whole backup");
  }
}

// The document alone: Foundation's parser, then every field and entry checked.
void readBackup(benchmark::State& state, std::size_t entries) {
  const objc::StrongRef text = backupText(entries);
  bool tookAll = text.get() != nullptr;
  for (auto _ : state) {
    const objc::AutoreleasePool pool;
    const velmute::backup::ReadDocument read = velmute::backup::readDocument(text.get());
    tookAll = tookAll && read.settings && read.settings->users.size() == entries;
  }
  if (!tookAll) {
    state.SkipWithError("the backup was not read whole");
  }
}

}  // namespace

std::string importReadName(std::size_t entries) { return "import/read/entries:" + std::to_string(entries); }

std::string importName(std::size_t entries) { return "import/replace/entries:" + std::to_string(entries); }

std::string importFloorName(std::size_t entries) { return "import/floor/entries:" + std::to_string(entries); }

void registerImportBenchmarks() {
  for (const std::size_t entries : {10000U, 100000U}) {
    benchmark::RegisterBenchmark(importReadName(entries).c_str(), &readBackup, entries)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(importName(entries).c_str(), &importBackup, entries)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(importFloorName(entries).c_str(), &importFloor, entries)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
