#pragma once

#include <functional>
#include <map>
#include <string>

namespace orbelune::test {

// An environment lookup over a fixed table: null for a variable that is not in it.
inline std::function<const char*(const char*)> FakeEnv(
    const std::map<std::string, std::string>& env) {
    return [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace orbelune::test
