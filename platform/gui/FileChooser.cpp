#include "platform/gui/FileChooser.h"

#include "platform/gui/QtText.h"
#include "platform/threads/Cooperative.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Qt keeps its choosers' state (last folder, history, sidebar) in a settings
// file of its own in the user's folder, which on the old machine is the old
// Mac's user: that state goes to a folder of this process's own instead,
// removed when the process ends; without one, nowhere it can be written.
void KeepChooserStateOutOfTheUsersFolder() {
    static QTemporaryDir place;
    const QString path = place.isValid() ? place.path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, path);
}

} // namespace

FolderItem ChooseItem(ModalKind kind, const String& title, const FolderItem& initialDirectory,
                      const String& filter) {
    Modal modal(kind);
    modal.title = title.ToUTF8();
    modal.filter = filter.ToUTF8();
    modal.initialDirectory = initialDirectory;
    if (ModalScript::Answer(modal))
        return modal.GivenAnswer() == Modal::Answer::Chosen ? modal.ChosenItem() : FolderItem();

    KeepChooserStateOutOfTheUsersFolder();
    QFileDialog dialog(nullptr, ToQString(title));
    // The desktop's own choosers keep their state in the user's folder too.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Without a folder of the caller's, the chooser opens in the user's own
    // folder, not in whatever folder the program was started from.
    dialog.setDirectory(initialDirectory.IsNil()
                            ? QDir::homePath()
                            : QString::fromStdString(initialDirectory.PosixPath()));
    if (kind == ModalKind::SelectFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    coop::WaitUntil([&dialog] { return !dialog.isVisible(); });

    const QStringList chosen = dialog.selectedFiles();
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty())
        return FolderItem();
    const QByteArray path = QFile::encodeName(chosen.front());
    return FolderItem::AtPosixPath(
        std::string(path.constData(), static_cast<std::size_t>(path.size())));
}
