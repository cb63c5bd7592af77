#pragma once

#include <map>
#include <ostream>
#include <string>

namespace kurvix::bench {

// Real time per iteration of each finished benchmark, in milliseconds, by name.
using Timings = std::map<std::string, double>;

// A function that prints figures ("name: value unit", one per line) from the timings.
using FigureWriter = void (*)(const Timings&, std::ostream&);

// Registers a writer; call at namespace scope: static int x = AddFigures(...).
int AddFigures(FigureWriter writer);

} // namespace kurvix::bench
