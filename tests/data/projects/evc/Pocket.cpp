// pocket
