#pragma once
// A process that has ended, as a run killed in the middle has: its id and
// its start, for the scratch names it would have left behind.

#include <cstdint>
#include <string>

struct ProcessOwner {
    int processId = 0;
    std::uint64_t startTime = 0;
};

ProcessOwner EndedProcess();

// Sets folder/name aside as a replace of that owner does before its copy
// takes the place, as though killed there; the aside's scratch name, with
// that serial. Empty when the entry could not be set aside.
std::string SetAsideByKilledRun(const std::string& folderPath, const std::string& name,
                                const ProcessOwner& owner, unsigned serial = 1);
