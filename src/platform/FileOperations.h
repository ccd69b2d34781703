#pragma once

#include <QString>

// File operations of the self-update with the user's own rights. Links are never followed:
// a link is copied, moved or removed as a link.
namespace FileOperations {

// Something is at the path, a dangling link too.
bool exists(const QString &path);
bool isReadable(const QString &path);
// Copies a file, link or folder tree to destination, which must not exist. Every entry must lie
// inside root once its path is cleaned.
bool copyTree(const QString &source, const QString &destination, const QString &root, QString *error);
// Renames; across file systems copies and then removes the source.
bool move(const QString &source, const QString &destination, QString *error);
// Swaps the entries at the two paths in one step, so each path holds one whole entry at every
// moment. False with *unsupported set where the file system cannot do that.
bool exchange(const QString &first, const QString &second, bool *unsupported, QString *error);
// A fresh folder in parent: preferredName, or "preferredName 2", "… 3" when that exists. Empty on
// failure.
QString makeFolder(const QString &parent, const QString &preferredName, QString *error);
// Owner and group of every entry of the tree, changed only where they differ.
bool changeOwnerTree(const QString &path, uint owner, uint group, QString *error);

} // namespace FileOperations
