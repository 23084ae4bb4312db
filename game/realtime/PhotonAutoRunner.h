// Pumps the real-time facade between screens for as long as somebody holds a keep-alive handle, and on request closes
// the connection once the last handle has gone.
#pragma once

#include "game/base/Singleton.h"

#include <memory>

namespace QVN {

struct ScopedPhotonAutoRunnerEngineCore {};

/// The keep-alive handle. A default-made one holds nothing.
class ScopedPhotonAutoRunnerEngine {
public:
    ScopedPhotonAutoRunnerEngine() = default;
    explicit ScopedPhotonAutoRunnerEngine(std::shared_ptr<ScopedPhotonAutoRunnerEngineCore> core)
        : _core(std::move(core))
    {
    }

    void reset() { _core.reset(); }

private:
    std::shared_ptr<ScopedPhotonAutoRunnerEngineCore> _core;
};

class PhotonAutoRunner : public Helper::Singleton<PhotonAutoRunner> {
public:
    [[nodiscard]] ScopedPhotonAutoRunnerEngine use() const { return ScopedPhotonAutoRunnerEngine(_core); }
    void autoDisconnect(bool requested) { _autoDisconnectRequested = requested; }

    void run(float dt);
    /// Lets an operation under way finish, then disconnects, then withdraws the request.
    void autoDisconnectProcess();

private:
    std::shared_ptr<ScopedPhotonAutoRunnerEngineCore> _core = std::make_shared<ScopedPhotonAutoRunnerEngineCore>();
    bool _autoDisconnectRequested = false;
};

} // namespace QVN
