/*
 * Keeps the scroll position of two kinds of view. The plain view stores a normalized position and
 * pushes it to its scrollbar. The recycling list stores a first row and derives the normalized
 * position from it. Changes to its count, row shape, order or first row go through RedrawVisible,
 * which fits a pool of cells to the rows in view and runs the cell callback on them. Until Init
 * supplies a callback, a redraw does nothing.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace ui {

// ---- ScrollRect ----

void ScrollRect::SetVerticalScrollbar(Scrollbar* pScrollbar) {
  m_verticalScrollbar = pScrollbar;
  if (pScrollbar) pScrollbar->SetValue(m_fVerticalPosition);
}

void ScrollRect::SetVerticalNormalizedPosition(float fPosition) {
  if (std::isnan(fPosition)) return;
  m_fVerticalPosition = std::clamp(fPosition, 0.f, 1.f);
  if (Scrollbar* pScrollbar = m_verticalScrollbar.Get()) pScrollbar->SetValue(m_fVerticalPosition);
}

bool ScrollRect::ScrollBy(float fPixels, float fViewHeight, float fContentHeight) {
  const float fSpare = fContentHeight - fViewHeight;
  // The negated test also turns away a NaN height. With a view of 400 over content of 1000 the
  // spare is 600, so 150 pixels lower the position by 0.25, from 1 to 0.75.
  if (!(fSpare > 0) || !std::isfinite(fPixels)) return false;
  SetVerticalNormalizedPosition(m_fVerticalPosition - fPixels / fSpare);
  return true;
}

// ---- RecyclingList ----

engine::Transform* RecyclingList::Content() const {
  engine::Transform* pContent = m_content.Get();
  return pContent ? pContent : GetTransform();
}

void RecyclingList::SetVisibleRows(int nRows) {
  m_nVisibleRows = std::max(1, nRows);
  // More rows in view mean an earlier last start: 10 rows showing 3 can start at row 7, but
  // showing 5 only at row 5.
  m_nFirstRow = std::min(m_nFirstRow, LastStartRow());
  RedrawVisible();
}

void RecyclingList::SetItemsPerRow(int nItems) {
  m_nItemsPerRow = std::max(1, nItems);
  m_nFirstRow = std::min(m_nFirstRow, LastStartRow());
  RedrawVisible();
}

void RecyclingList::SetReversed(bool bReversed) {
  if (m_bReversed == bReversed) return;
  m_bReversed = bReversed;
  RedrawVisible();
}

// Rounds up so a part-filled row counts: 7 items at 3 per row give (7 + 2) / 3 = 3 rows. The
// setter keeps the divisor at 1 or more.
int RecyclingList::RowCount() const { return (m_nCount + m_nItemsPerRow - 1) / m_nItemsPerRow; }
int RecyclingList::LastStartRow() const { return std::max(0, RowCount() - m_nVisibleRows); }

void RecyclingList::Init(int nCount, CellFn fnCell) {
  m_fnCell = std::move(fnCell);
  m_nCount = std::max(0, nCount);
  m_nFirstRow = 0;
  RedrawVisible();
}

void RecyclingList::SetCount(int nCount) {
  m_nCount = std::max(0, nCount);
  m_nFirstRow = std::min(m_nFirstRow, LastStartRow());
  RedrawVisible();
}

void RecyclingList::ScrollToRow(int nRow) {
  nRow = std::clamp(nRow, 0, LastStartRow());
  if (nRow == m_nFirstRow) return;
  m_nFirstRow = nRow;
  RedrawVisible();
}

float RecyclingList::VerticalNormalizedPosition() const {
  const int nLast = LastStartRow();
  // When all rows fit there is no range to divide by, and the list counts as at its start. With 10
  // rows, 5 in view and first row 2, this is 2 / 5 = 0.4, reported as 0.6, or as 0.4 when
  // reversed.
  const float fFromStart = nLast == 0 ? 0.f : static_cast<float>(m_nFirstRow) / static_cast<float>(nLast);
  return m_bReversed ? fFromStart : 1.f - fFromStart;
}

void RecyclingList::SetVerticalNormalizedPosition(float fPosition) {
  if (std::isnan(fPosition)) return;
  fPosition = std::clamp(fPosition, 0.f, 1.f);
  const float fFromStart = m_bReversed ? fPosition : 1.f - fPosition;
  // Snaps to the nearest whole row, so reading the position back may give a slightly different
  // number.
  ScrollToRow(static_cast<int>(std::lround(fFromStart * static_cast<float>(LastStartRow()))));
}

void RecyclingList::RedrawVisible() {
  // A cell callback that changes the list must not redraw it under the running loop.
  if (m_bDrawing || !m_fnCell) return;
  m_bDrawing = true;
  // Cells destroyed elsewhere leave the pool first, or they would count towards the cells needed
  // and leave gaps.
  std::erase_if(m_listCells, [](const stCell& cell) { return !engine::IsAlive(cell.m_object.Get()); });

  const int nFirst = m_nFirstRow * m_nItemsPerRow;
  // Stops at the count when the last row is part-filled: 7 items at 3 per row, first row 1 and 2
  // rows in view give indexes 3 to 6, four cells.
  const int nEnd = std::min(m_nCount, (m_nFirstRow + m_nVisibleRows) * m_nItemsPerRow);
  const size_t nNeeded = static_cast<size_t>(std::max(0, nEnd - nFirst));
  engine::Transform* pContent = Content();
  const engine::Prefab* pTemplate = m_cellTemplate.Get();
  while (m_listCells.size() < nNeeded && pTemplate && pContent) {
    m_listCells.push_back({engine::Instantiate(*pTemplate, pContent), -1});
  }

  // Without a template the pool cannot grow, so only the cells already there are shown.
  const size_t nShown = std::min(nNeeded, m_listCells.size());
  for (size_t k = 0; k < m_listCells.size(); ++k) {
    engine::GameObject* pCell = m_listCells[k].m_object.Get();
    const bool bShown = k < nShown;
    // The index follows the place in the pool, so a cell may stand for another item after each
    // scroll; -1 marks a spare one.
    m_listCells[k].m_nIndex = bShown ? nFirst + static_cast<int>(k) : -1;
    if (pCell) pCell->SetActive(bShown);
  }
  // Sibling order is display order: top to bottom, so a reversed list puts index 0 last.
  for (size_t k = 0; k < nShown; ++k) {
    const size_t nCell = m_bReversed ? nShown - 1 - k : k;
    if (engine::GameObject* pCell = m_listCells[nCell].m_object.Get()) pCell->GetTransform()->SetAsLastSibling();
  }

  // The callback may call Init and replace m_fnCell; the copy keeps the running function alive.
  const CellFn fnCell = m_fnCell;
  // The callback may also call Clear, so the size is tested on each pass and the cell is copied
  // out of the vector before the call.
  for (size_t k = 0; k < nShown && k < m_listCells.size(); ++k) {
    const stCell cell = m_listCells[k];
    if (engine::GameObject* pCell = cell.m_object.Get(); engine::IsAlive(pCell)) fnCell(*pCell, cell.m_nIndex);
  }
  m_bDrawing = false;
}

void RecyclingList::Clear() {
  for (const stCell& cell : m_listCells) {
    if (engine::GameObject* pCell = cell.m_object.Get()) engine::Destroy(pCell);
  }
  m_listCells.clear();
  m_nCount = 0;
  m_nFirstRow = 0;
}

std::vector<engine::GameObject*> RecyclingList::VisibleCells() const {
  std::vector<engine::GameObject*> list;
  for (const stCell& cell : m_listCells) {
    engine::GameObject* pCell = cell.m_object.Get();
    if (cell.m_nIndex >= 0 && engine::IsAlive(pCell)) list.push_back(pCell);
  }
  return list;
}

std::vector<int> RecyclingList::VisibleIndexes() const {
  std::vector<int> list;
  for (const stCell& cell : m_listCells) {
    if (cell.m_nIndex >= 0 && engine::IsAlive(cell.m_object.Get())) list.push_back(cell.m_nIndex);
  }
  return list;
}

engine::GameObject* RecyclingList::CellForIndex(int nIndex) const {
  for (const stCell& cell : m_listCells) {
    if (nIndex >= 0 && cell.m_nIndex == nIndex && engine::IsAlive(cell.m_object.Get())) return cell.m_object.Get();
  }
  return nullptr;
}

}  // namespace ui
