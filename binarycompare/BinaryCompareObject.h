#pragma once

#include "binarycompare/HexEditContext.h"

#include <string>

class CBinaryCompareContext;

// A second, read-only handle on a side's file: the comparison's worker reads only through it.
class CBinaryCompareData
{
public:
    CBinaryCompareData() = default;
    ~CBinaryCompareData() { ClosePrivate(); }
    CBinaryCompareData(const CBinaryCompareData&) = delete;
    CBinaryCompareData& operator=(const CBinaryCompareData&) = delete;

    bool OpenPrivate(const std::string& path);
    void ClosePrivate();
    int PrivateHandle() const { return m_fd; }

private:
    int m_fd = -1;
};

// The buffer of one side of a binary comparison: edits and undos hold the comparison's lock, so
// that the worker never reads a piece chain while it is rebuilt.
class CBinaryCompareObject : public CHexEditContext, public CBinaryCompareData
{
public:
    explicit CBinaryCompareObject(CBinaryCompareContext* context = nullptr) : m_pContext(context) {}

    void SetContext(CBinaryCompareContext* context) { m_pContext = context; }
    CBinaryCompareContext* GetContext() const { return m_pContext; }

    void Edit(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes, int mergeCounter,
              IHexEditView* view) override;
    int Undo(IHexEditView* view, int value) override;
    bool Redo(IHexEditView* view) override;
    bool Save(const std::string& path) override;

private:
    CBinaryCompareContext* m_pContext;
};
