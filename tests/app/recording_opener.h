#pragma once
// Stands in for the desktop while it lives: records every address the program asks to open.

#include <vector>

#include "platform/shell/url_opener.h"

namespace zel::test {

class RecordingOpener {
public:
    RecordingOpener()
        : m_previous(SetUrlOpener([this](const QUrl &url) {
              opened.push_back(url);
              return true;
          })) {}
    ~RecordingOpener() { SetUrlOpener(m_previous); }
    RecordingOpener(const RecordingOpener &) = delete;
    RecordingOpener &operator=(const RecordingOpener &) = delete;

    std::vector<QUrl> opened;

private:
    UrlOpener m_previous;
};

}  // namespace zel::test
