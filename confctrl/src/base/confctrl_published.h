// What the worker publishes to the application's threads: the handle of
// the conference record in use, and blocks it shares with the event bodies
// it posts.
#ifndef CONFCTRL_PUBLISHED_H
#define CONFCTRL_PUBLISHED_H

#include <stddef.h>
#include <stdint.h>

// 0 while no conference record is in use. Any thread.
uint32_t ConfCtrlPublishedConfHandle(void);
// Called by the record store on the worker thread when a record is created
// (its handle) and destroyed (0).
void ConfCtrlPublishConfHandle(uint32_t handle);
// True when handle is not 0 and names the record in use (whole handle).
bool ConfCtrlIsPublishedConfHandle(uint32_t handle);

// Shared blocks: an adapter block with a count of holders (its maker and
// every event body that carries it), wiped and freed when the last holder
// leaves. Its maker writes it only while it is the only holder, so a body
// never sees a later change. Any thread.
//
// A new zero-filled block of bytes with one holder; null when it cannot be
// had.
void *ConfCtrlSharedNew(size_t bytes);
// The same, its first liveBytes copied from src and only the rest zeroed.
void *ConfCtrlSharedCopy(const void *src, size_t liveBytes, size_t bytes);
// True when block was made by ConfCtrlSharedNew and is still held.
bool ConfCtrlSharedKnown(const void *block);
// One more holder; false (nothing done) for a block not made here.
bool ConfCtrlSharedHold(const void *block);
// True when no other holder than the caller is left (or the block is not
// a shared one).
bool ConfCtrlSharedAlone(const void *block);
// One holder leaves. The last one wipes the first liveBytes (the records
// in use as that holder knows them) and frees the block; a block not made
// here is wiped the same way and freed at once. Null does nothing.
void ConfCtrlSharedDrop(void *block, size_t liveBytes);

#endif
