"""A mail server on 127.0.0.1 for the mail tests.

Prints the port it listens on, then one JSON line per message it receives: the envelope, the
subject and text as a mail reader decodes them, and each attachment's name and bytes (base64).
Ends after the given number of messages, or after 60 seconds.
"""
import base64
import email
import email.policy
import json
import socket
import sys
import threading

from aiosmtpd.controller import Controller

expected = int(sys.argv[1]) if len(sys.argv) > 1 else 1
done = threading.Event()
count = 0


class Handler:
    async def handle_DATA(self, server, session, envelope):
        global count
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        attachments = []
        for part in message.iter_attachments() if message.is_multipart() else []:
            attachments.append({"name": part.get_filename(),
                                "data": base64.b64encode(part.get_payload(decode=True)).decode()})
        body = message.get_body(preferencelist=("plain",))
        print(json.dumps({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                          "subject": str(message["subject"]), "date": str(message["date"]),
                          "text": body.get_content() if body is not None else "",
                          "attachments": attachments}), flush=True)
        count += 1
        if count >= expected:
            done.set()
        return "250 Message accepted for delivery"


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
controller = Controller(Handler(), hostname="127.0.0.1", port=port)
controller.start()
print(port, flush=True)
done.wait(60)
controller.stop()
