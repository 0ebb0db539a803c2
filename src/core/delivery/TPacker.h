#pragma once

#include "TCustomPacker.h"

// The package component as the program uses it: TCustomPacker with its properties and events public.
class TPacker : public TCustomPacker {
public:
    using TCustomPacker::TempDirectory;
    using TCustomPacker::SetTempDirectory;
    using TCustomPacker::BaseDirectory;
    using TCustomPacker::SetBaseDirectory;
    using TCustomPacker::FileName;
    using TCustomPacker::SetFileName;
    using TCustomPacker::FullPath;
    using TCustomPacker::Header;
    using TCustomPacker::SetHeader;
    using TCustomPacker::Files;
    using TCustomPacker::SetFiles;
    using TCustomPacker::version;

    using TCustomPacker::OnProgress;
    using TCustomPacker::OnProgressItem;
    using TCustomPacker::OnIntegrity;
    using TCustomPacker::OnBeforePack;
    using TCustomPacker::OnAfterPack;
    using TCustomPacker::OnBeforeUnpack;
    using TCustomPacker::OnAfterUnpack;
    using TCustomPacker::OnCancel;
};
