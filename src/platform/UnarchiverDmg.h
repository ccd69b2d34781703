#pragma once

#include "platform/Unarchiver.h"

#include <memory>

class UnarchiverDmgCocoa;

// Unpacks a disk image: its items are copied beside the image.
class UnarchiverDmg : public Unarchiver
{
    Q_OBJECT

public:
    explicit UnarchiverDmg(const QString &path);
    ~UnarchiverDmg() override;

    void start() override;

private:
    std::unique_ptr<UnarchiverDmgCocoa> mCocoa;
};
