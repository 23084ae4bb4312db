#pragma once

namespace QVN {

/// What a line of the persistent log is about.
enum class LogTags { Default, PhotonNetwork, Payment, AssetDownload, MasterModel, NotFoundResource };

/// The name that is stored and uploaded.
constexpr const char* nameOf(LogTags tag)
{
    switch (tag) {
    case LogTags::Default: break;
    case LogTags::PhotonNetwork: return "PhotonNetwork";
    case LogTags::Payment: return "Payment";
    case LogTags::AssetDownload: return "AssetDownload";
    case LogTags::MasterModel: return "MasterModel";
    case LogTags::NotFoundResource: return "NotFoundResource";
    }
    return "Default";
}

} // namespace QVN
