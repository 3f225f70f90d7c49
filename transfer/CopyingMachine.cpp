#include "transfer/CopyingMachine.h"

#include <string>

#include "platform/files/Volumes.h"
#include "transfer/TransferRecord.h"

String ThisMachine() {
    const FolderItem startupDisk = Volume(0);
    const auto created = startupDisk == Nil ? std::nullopt : VolumeCreationDate(startupDisk);
    if (!created)
        return "";
    return startupDisk.Name() + ":" + Str(*created);
}

bool CopiedOnThisMachine(const FolderItem& transferFolder) {
    const std::string machine = ThisMachine().ToUTF8();
    if (machine.empty())
        return false;
    // An earlier version added the user's folder after the disk: any account
    // of this machine made that copy too.
    const std::string recorded = RecordedMachine(transferFolder).ToUTF8();
    return recorded == machine || recorded.starts_with(machine + ":");
}
