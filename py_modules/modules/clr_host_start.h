// The start sequence of the managed side, run once by the import.
#pragma once

#include <string>

// Starts the runtime host, binds the exchange service, registers every native
// callback, starts the managed services and binds the object service.
// 0, or -1 with a Python TypeError set. The host loader's own start failures
// are native exceptions and pass through.
int initialize_clr_host(const std::string& app_name, const char* assembly_name, bool debug,
                        const std::string& env_suffix, const std::string& product_name);
