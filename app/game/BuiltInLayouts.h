#pragma once
// The layout files of content/layouts, built into the app: templates that are built in (the logo,
// the network error) are shown before any bundle is stored, and take their layouts from here.

#include <vector>

struct stLayoutFile {
  const char* m_szTemplate;  // the file's name without ".json"
  const char* m_szText;
};

const std::vector<stLayoutFile>& LayoutFiles();
