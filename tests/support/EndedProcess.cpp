/*
 * Stages what a run killed midway leaves behind. EndedProcess forks a child that exits at once and
 * reads its start time before reaping it. SetAsideByKilledRun then renames an entry set aside in a
 * folder to the scratch name built from that owner's id, start and serial.
 */
#include "tests/support/EndedProcess.h"

#include "platform/files/Descriptor.h"
#include "platform/files/ProcessIdentity.h"
#include "platform/files/Scratch.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

ProcessOwner EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Its start is still told while it waits to be reaped.
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    const auto start = files::ProcessStartTime(child);
    waitpid(child, nullptr, 0);
    // A start time that cannot be read becomes 0 instead of failing.
    return {child, start.value_or(0)};
}

std::string SetAsideByKilledRun(const std::string& folderPath, const std::string& name,
                                const ProcessOwner& owner, unsigned serial) {
    const files::Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY));
    std::string made;
    if (!folder.IsOpen() || files::SetAside(folder.get(), name, made) != 0)
        return "";
    const std::string aside = files::ScratchNameOf(owner.processId, owner.startTime, serial);
    return renameat(folder.get(), made.c_str(), folder.get(), aside.c_str()) == 0 ? aside : "";
}
