// Preference store benchmark.
//
//   BM_PreferenceGetInt            per-frame read: one hash lookup, no SQL, no allocation
//   BM_PreferenceSetIntDurable     a write that changes the value: one SQLite commit
//                                  (WAL, synchronous=FULL), durable on return
//   BM_PreferenceSetIntUnchanged   rewriting the stored value: the backend is skipped
//   BM_PreferenceOpen/N            open + load N keys + close

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"

using namespace engine;

namespace {

std::string bench_path() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/prefs-bench-" + std::to_string(getpid()) +
         ".db";
}

void remove_store(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

void BM_PreferenceGetInt(benchmark::State& state) {
  PreferenceStore store;
  for (int i = 0; i < 500; ++i) store.set_int("Truck" + std::to_string(i), i);
  const std::string keys[] = {"Truck1", "Truck42", "Truck499", "MoneyAmount"};
  std::size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.get_int(keys[n++ & 3]));
}
BENCHMARK(BM_PreferenceGetInt);

void BM_PreferenceSetIntDurable(benchmark::State& state) {
  const std::string path = bench_path();
  {
    SqlitePreferenceStore store(path);
    int value = 0;
    for (auto _ : state) store.set_int("Coins", ++value);
  }
  remove_store(path);
}
BENCHMARK(BM_PreferenceSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSetIntUnchanged(benchmark::State& state) {
  const std::string path = bench_path();
  {
    SqlitePreferenceStore store(path);
    for (auto _ : state) store.set_int("Coins", 14000);
  }
  remove_store(path);
}
BENCHMARK(BM_PreferenceSetIntUnchanged);

void BM_PreferenceOpen(benchmark::State& state) {
  const std::string path = bench_path();
  {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < state.range(0); ++i) store.set_int("Level" + std::to_string(i), 3);
  }
  for (auto _ : state) {
    SqlitePreferenceStore store(path);
    benchmark::DoNotOptimize(store.size());
  }
  remove_store(path);
}
BENCHMARK(BM_PreferenceOpen)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
