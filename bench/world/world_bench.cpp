// placeholder until the shots look right
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
