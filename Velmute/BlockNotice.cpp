/*
 * Consults only isOpenFiltTips from the settings; the other three arguments are left unread.
 */
#include "Velmute/BlockNotice.hpp"

namespace velmute {

void postBlockNotice(id /*droppedMessage*/, std::string_view /*group*/, std::string_view /*member*/,
                     const BlockingSettings& settings) {
  if (!settings.isOpenFiltTips) {
    return;
  }
}

}  // namespace velmute
