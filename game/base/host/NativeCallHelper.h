// The message bridge to the host, for what answers later or starts on the host's side. Both directions carry JSON.
//
// The host may answer from any thread, even during the call; callbacks and event slots run in `tick` only.
#pragma once

#include "game/base/Signal.h"

#include <functional>
#include <string>

namespace zadurodi {

struct NativeCallEvent {
    std::string name;
    std::string params;
};

class NativeCallHelper {
public:
    /// `params` is JSON text, or empty for none.
    static void callNativeMethod(const std::string& name, const std::string& params);
    /// `callback` gets the answer's JSON text once, unless the connection is cut first.
    static EventConnection callNativeMethod(const std::string& name, const std::string& params,
                                            std::function<void(const std::string&)> callback);

    /// Keeps an answer for the next tick. Any thread.
    static void handleMessage(int index, const std::string& result);
    /// Delivers the answers, then the events.
    static void tick();

    static QueuedSignal<void(const NativeCallEvent&)> sendEventFromNative;
};

} // namespace zadurodi

// Where the host's answers and events come in. Text that is not a JSON object is dropped.
extern "C" {
void Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusCallbackFromJava(void*, void*, const char* json);
void Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusSendEventFromJava(void*, void*, const char* json);
}
