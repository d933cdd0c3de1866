// SPDX-License-Identifier: MIT
#include "app/session/options.h"

#include <cstdio>
#include <filesystem>

namespace app::options {
namespace {

namespace fs = std::filesystem;

const Option* Find(const std::vector<Option>& options, const std::string& name) {
    for (const Option& o : options) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// One line, so that it is what a script's log shows of the refusal.
int Refuse(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", program, message.c_str(),
                 program);
    return 2;
}

// Where a path leads: its folder resolved through any links, the name itself kept (a link given
// as an output is replaced, not written through).
fs::path Place(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    return ec ? p : folder / p.filename();
}

}  // namespace

std::vector<Option> SessionOptions(SessionRequest* request) {
    return {
        {"--trace", "FILE", "write the game's state after each frame, one JSON line a frame",
         [request](const std::string& v, std::string*) {
             request->trace = v;
             return true;
         }},
        {"--trace-entities", "", "with --trace: every entity's place and life in each line",
         [request](const std::string&, std::string*) {
             request->traceEntities = true;
             return true;
         }},
        {"--record", "FILE", "write the keys held in each frame as a script the runner replays",
         [request](const std::string& v, std::string*) {
             request->record = v;
             return true;
         }},
    };
}

std::string Usage(const char* program, const std::vector<Option>& options) {
    // Appended piece by piece: gcc 12 sees overlapping copies in a chain of string sums.
    auto spelled = [](const Option& o) {
        std::string text = o.name;
        if (!o.value.empty()) text.append(" ").append(o.value);
        return text;
    };
    std::string head = std::string("usage: ").append(program);
    std::string text = head;
    size_t width = head.size();
    for (const Option& o : options) {
        std::string item = std::string(" [").append(spelled(o)).append("]");
        if (o.repeats) item.append("...");
        if (width + item.size() > 99) {
            text.append("\n").append(head.size(), ' ');
            width = head.size();
        }
        text.append(item);
        width += item.size();
    }
    text.append("\n");
    for (const Option& o : options) {
        std::string left = std::string("  ").append(spelled(o));
        if (left.size() < 22) left.resize(22, ' ');
        text.append(left).append(" ").append(o.help).append("\n");
    }
    return text;
}

int Parse(const char* program, int argc, char** argv, const std::vector<Option>& options) {
    std::vector<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            std::fputs(Usage(program, options).c_str(), stdout);
            return 1;
        }
        const Option* o = Find(options, name);
        if (o == nullptr) return Refuse(program, "unknown option " + name);
        std::string value;
        if (!o->value.empty()) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return Refuse(program, name + " wants a value (" + o->value + ")");
            value = argv[++i];
        }
        if (!o->repeats) {
            for (const std::string& s : seen) {
                if (s == name) return Refuse(program, name + " is given twice");
            }
            seen.push_back(name);
        }
        std::string error;
        if (!o->take(value, &error)) return Refuse(program, error);
    }
    return 0;
}

bool DistinctOutputs(const std::vector<std::pair<std::string, std::string>>& outputs,
                     std::string* error) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            const std::string& a = outputs[i].second;
            const std::string& b = outputs[j].second;
            if (a.empty() || b.empty()) continue;
            // Hard links too; a link to a file is not that file here, as the link is replaced.
            std::error_code ec;
            bool linked = fs::is_symlink(a, ec) || fs::is_symlink(b, ec);
            if (Place(a) == Place(b) || (!linked && fs::equivalent(a, b, ec))) {
                *error = outputs[i].first + " and " + outputs[j].first + " name one file, " + a;
                return false;
            }
        }
    }
    return true;
}

}  // namespace app::options
