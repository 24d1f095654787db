/* The X side of a file manager's drag, for the drop test of Quillory.exe under Wine: offers
 * files as text/uri-list to a window through the XDND protocol, at a point of the screen,
 * drops them there and waits until the target has taken them. Wine turns such a drop on a
 * window that accepts files into WM_DROPFILES, as the shell's drop arrives.
 *   xdnd_source WINDOW-ID X Y FILE...        (X and Y on the root window)
 * Exit status: 0 dropped and finished, 1 refused or no answer. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;
/* `source` is this program's own window, which owns the selection and receives the answers;
   `target` is the window named on the command line. */
static Window source, target;
static Atom aware, selection, enter, position, status, drop, finished, copy, uriList;
/* The list offered, on the heap: one URI after another, each ended by CR LF. AppendUri may move
   it. */
static char* uris;

/* Every XDND message to the target carries the sender's window in its first long; the other four
   depend on the type. */
static void Send(Atom type, long l1, long l2, long l3, long l4) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)source;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  /* With an empty event mask the event goes to the client that created the window. */
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

static void AnswerSelection(const XSelectionRequestEvent* request) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = request->display;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  /* None tells the requestor that it gets nothing; it stays so for any type but text/uri-list. */
  reply.xselection.property = None;
  if (request->target == uriList) {
    /* An old-style requestor may name no property; by convention the target atom then serves as
       one. */
    Atom property = request->property != None ? request->property : request->target;
    XChangeProperty(display, request->requestor, property, uriList, 8, PropModeReplace,
                    (unsigned char*)uris, (int)strlen(uris));
    reply.xselection.property = property;
  }
  /* Sent after the property is written, because the requestor reads it as soon as this notice
     arrives. */
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

/* Answers the target's requests until a client message of `type` comes, or 10 s pass. */
static int WaitFor(Atom type, XClientMessageEvent* message) {
  time_t end = time(NULL) + 10;
  while (time(NULL) < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      /* The target fetches the list while this program waits, so without an answer here it could
         not finish the drop. Client messages of other types are read and discarded. */
      if (event.type == SelectionRequest) AnswerSelection(&event.xselectionrequest);
      if (event.type == ClientMessage && event.xclient.message_type == type) {
        *message = event.xclient;
        return 1;
      }
    }
    /* Sleeps until the server sends something, but for 0.1 s at most, so that the deadline is
       looked at again. XPending has to be drained first: events already in Xlib's queue no longer
       wake select. */
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    struct timeval wait = {0, 100000};
    select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
  }
  return 0;
}

static void AppendUri(const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  size_t length = strlen(uris);
  uris = realloc(uris, length + strlen(path) * 3 + 16);
  char* out = uris + length;
  out += sprintf(out, "file://");
  for (const unsigned char* p = (const unsigned char*)path; *p; ++p) {
    /* Read as unsigned, so a byte such as 0xE9 indexes `hex` correctly and gives %E9. */
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ||
        strchr("/-._~", *p)) {
      *out++ = (char)*p;
    } else {
      *out++ = '%';
      *out++ = hex[*p >> 4];
      *out++ = hex[*p & 15];
    }
  }
  strcpy(out, "\r\n");
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: xdnd_source WINDOW-ID X Y FILE...\n");
    return 2;
  }
  display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "xdnd_source: no display\n");
    return 1;
  }
  target = (Window)strtoul(argv[1], NULL, 0);
  long x = strtol(argv[2], NULL, 0), y = strtol(argv[3], NULL, 0);
  uris = calloc(1, 1);
  /* The list is complete before the selection is claimed, since it can be asked for from then on. */
  for (int i = 4; i < argc; ++i) AppendUri(argv[i]);

  aware = XInternAtom(display, "XdndAware", False);
  selection = XInternAtom(display, "XdndSelection", False);
  enter = XInternAtom(display, "XdndEnter", False);
  position = XInternAtom(display, "XdndPosition", False);
  status = XInternAtom(display, "XdndStatus", False);
  drop = XInternAtom(display, "XdndDrop", False);
  finished = XInternAtom(display, "XdndFinished", False);
  copy = XInternAtom(display, "XdndActionCopy", False);
  uriList = XInternAtom(display, "text/uri-list", False);

  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* version = NULL;
  if (XGetWindowProperty(display, target, aware, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &after, &version) != Success || count == 0) {
    fprintf(stderr, "xdnd_source: the window takes no drop (no XdndAware)\n");
    return 1;
  }
  /* Speaks the lower of the target's version and 5. Xlib returns items of format 32 as longs,
     whatever the size of a long. */
  long protocol = *(long*)version < 5 ? *(long*)version : 5;
  XFree(version);

  /* Never mapped, so nothing appears on the screen. */
  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, source, CurrentTime);
  /* The version goes in the top byte, so 5 gives 0x05000000. The lowest bit stays 0: the types all
     fit in this message. */
  Send(enter, protocol << 24, (long)uriList, None, None);
  /* x in the high 16 bits and y in the low: 100, 50 gives 0x00640032. Both must lie in 0 to 65535,
     as a negative y would overwrite x. */
  Send(position, 0, (x << 16) | y, CurrentTime, (long)copy);
  XClientMessageEvent answer;
  /* Bit 0 of the status says whether the target would take the drop at this point. */
  if (!WaitFor(status, &answer) || (answer.data.l[1] & 1) == 0) {
    fprintf(stderr, "xdnd_source: the drop was refused\n");
    return 1;
  }
  Send(drop, 0, CurrentTime, None, None);
  /* The connection must stay open until then, since closing it destroys `source` and with it the
     selection. */
  if (!WaitFor(finished, &answer)) {
    fprintf(stderr, "xdnd_source: the drop was not finished\n");
    return 1;
  }
  XCloseDisplay(display);
  return 0;
}
