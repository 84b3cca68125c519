#!/usr/bin/python3
# Reads an HTML page on standard input with Python's own parser and prints
# one line per piece of text: the text, the open elements and the style
# attributes in force, separated by tabs (element names and styles
# innermost last, joined by "/" and "|").
import sys
from html.parser import HTMLParser

VOID = {"br", "img", "hr", "meta", "link", "input", "col", "wbr"}


class Runs(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []

    def handle_starttag(self, tag, attrs):
        if tag in VOID:
            return
        self.stack.append((tag, dict(attrs).get("style", "")))

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                return

    def handle_data(self, data):
        if data.strip():
            tags = "/".join(t for t, _ in self.stack)
            styles = "|".join(s for _, s in self.stack if s)
            print(f"{data}\t{tags}\t{styles}")


Runs().feed(sys.stdin.buffer.read().decode("utf-8"))
