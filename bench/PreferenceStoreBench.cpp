// Preference store benchmark.
//
//   BM_PreferenceGetInt            per-frame read: one hash lookup, no SQL, no allocation
//   BM_PreferenceSetIntDurable     a frame with one write that changes the value: the write
//                                  and the frame's commit (WAL, synchronous=FULL)
//   BM_PreferenceFrameOfWrites/N   a frame of N such writes, durable together at its commit;
//                                  items/s are durable writes per second of wall time (the
//                                  commit waits for the disk)
//   BM_PreferenceSetIntUnchanged   rewriting the stored value: the backend is skipped
//   BM_PreferenceOpen/N            open + load N keys + close

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
    for (auto _ : state) {
      store.set_int("Coins", ++value);
      store.commit();
    }
    state.SetItemsProcessed(state.iterations());
  }
  remove_store(path);
}
BENCHMARK(BM_PreferenceSetIntDurable)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreferenceFrameOfWrites(benchmark::State& state) {
  const std::string path = bench_path();
  {
    SqlitePreferenceStore store(path);
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i) keys.push_back("Level" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
      ++value;
      for (const std::string& key : keys) store.set_int(key, value);
      store.commit();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
  remove_store(path);
}
BENCHMARK(BM_PreferenceFrameOfWrites)
    ->Arg(2)
    ->Arg(16)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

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
