// SPDX-License-Identifier: MIT
// The command line of both programs, read through one table each: an option is one row (its
// name, what its value is called, a line of help and what taking it does), and the usage and
// --help are written from the same rows. The options both programs share (the trace and the
// recording) are rows from SessionOptions, so they read and refuse alike everywhere.
//
// Tool code: it runs before the game starts and may allocate as it likes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app::options {

struct Option {
    std::string name;   // "--trace"
    std::string value;  // what the value is called in the usage ("FILE"); empty for a flag
    std::string help;   // one line for --help
    // Takes the value (empty for a flag); false with a message that names the option when the
    // value is not one it can take.
    std::function<bool(const std::string& value, std::string* error)> take;
    bool repeats = false;  // may be given more than once
};

// What the shared options asked for.
struct SessionRequest {
    std::string trace;
    bool traceEntities = false;
    std::string record;
};

// --trace FILE, --trace-entities and --record FILE, filling `request`, which must outlive the
// parse.
std::vector<Option> SessionOptions(SessionRequest* request);

// Reads argv against the rows, with --help added. 0 to go on; 1 when --help printed the usage
// (the program then ends with 0); 2 when an option was refused, with one line on stderr. An empty
// value is refused, as no option's value can be empty.
int Parse(const char* program, int argc, char** argv, const std::vector<Option>& options);

std::string Usage(const char* program, const std::vector<Option>& options);

// false with a message when two of the named outputs ({option, path}; empty paths are not
// asked for) are one file, by name or through a link, as their writes would interleave.
bool DistinctOutputs(const std::vector<std::pair<std::string, std::string>>& outputs,
                     std::string* error);

}  // namespace app::options
